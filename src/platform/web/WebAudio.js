// The page side of WebAudioOutput: one audio context whose output node asks the game's mixer
// for each block of samples. Browsers keep a page's audio suspended until the player interacts
// with it, so the first touch, click or key resumes it.
mergeInto(LibraryManager.library, {
  $brAudio: {context: null, node: null, paused: false},

  BrWebAudioOpen__deps: ['$brAudio'],
  BrWebAudioOpen: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      return 0;
    }
    try {
      brAudio.context = new Context({latencyHint: 'interactive'});
    } catch (e) {
      return 0;
    }
    var unlock = function() {
      if (!brAudio.paused && brAudio.context && brAudio.context.state !== 'running') {
        brAudio.context.resume();
      }
    };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
      document.addEventListener(type, unlock, true);
    });
    return brAudio.context.sampleRate;
  },

  BrWebAudioStart__deps: ['$brAudio'],
  BrWebAudioStart: function(mix, self, buffer, maxFrames) {
    // About 21 ms at 48 kHz: short enough that a tap and its sound feel simultaneous.
    var frames = Math.min(1024, maxFrames);
    var node = brAudio.context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(event) {
      var output = event.outputBuffer;
      var n = Math.min(output.length, maxFrames);
      {{{ makeDynCall('vii', 'mix') }}}(self, n);
      // Read the heap only now: it may have grown, and moved, since the last block.
      var samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + 2 * n);
      var left = output.getChannelData(0);
      var right = output.getChannelData(1);
      for (var i = 0; i < n; i++) {
        left[i] = samples[2 * i];
        right[i] = samples[2 * i + 1];
      }
    };
    node.connect(brAudio.context.destination);
    brAudio.node = node;
  },

  BrWebAudioSetPaused__deps: ['$brAudio'],
  BrWebAudioSetPaused: function(paused) {
    brAudio.paused = !!paused;
    if (!brAudio.context) {
      return;
    }
    if (paused) {
      brAudio.context.suspend();
    } else {
      brAudio.context.resume();
    }
  },

  BrWebAudioClose__deps: ['$brAudio'],
  BrWebAudioClose: function() {
    if (brAudio.node) {
      brAudio.node.disconnect();
      brAudio.node.onaudioprocess = null;
    }
    if (brAudio.context) {
      brAudio.context.close();
    }
    brAudio.context = null;
    brAudio.node = null;
  },
});
