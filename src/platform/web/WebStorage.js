// The page side of LocalStorageMedium: local storage items holding bytes, one character per
// byte. Every call catches what the browser throws (a full storage, storage turned off) and
// answers with a code instead.
mergeInto(LibraryManager.library, {
  $brStorageCode: function(error) {
    return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 1 : 2;
  },

  BrStorageLength: function(key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? -1 : value.length;
    } catch (e) {
      return -2;
    }
  },

  BrStorageRead: function(key, out, length) {
    var value = window.localStorage.getItem(UTF8ToString(key)) || '';
    for (var i = 0; i < length; i++) {
      HEAPU8[out + i] = value.charCodeAt(i) & 255;
    }
  },

  BrStorageWrite__deps: ['$brStorageCode'],
  BrStorageWrite: function(key, bytes, length) {
    var parts = [];
    for (var at = 0; at < length; at += 8192) {
      var end = Math.min(length, at + 8192);
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at, bytes + end)));
    }
    try {
      window.localStorage.setItem(UTF8ToString(key), parts.join(''));
      return 0;
    } catch (e) {
      return brStorageCode(e);
    }
  },

  BrStorageCopy__deps: ['$brStorageCode'],
  BrStorageCopy: function(from, to, removeSource) {
    try {
      var storage = window.localStorage;
      var value = storage.getItem(UTF8ToString(from));
      if (value !== null) {
        storage.setItem(UTF8ToString(to), value);
        if (removeSource) {
          storage.removeItem(UTF8ToString(from));
        }
      }
      return 0;
    } catch (e) {
      return brStorageCode(e);
    }
  },
});
