/*
 * Checks how a preference store behaves on a real disk, in memory and across killed processes. The
 * fixture gives each test its own folder, where a store is opened, changed, committed or closed,
 * and then opened again to see what reached the disk. Damaged files are built by hand with a
 * matching checksum, so that one chosen rule has to reject them. Failure messages are read from
 * captured stderr, and only one capture may run at a time. Later tests hold writes at a gate to
 * fix their order, or kill a forked writer at random moments.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/MemoryMedium.h"
#include "platform/PreferenceStore.h"
#include "support/GatedMedium.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    // On failure path_ stays empty, which the fixture's SetUp turns into a failed test before the
    // body can build paths from it.
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        // A TMPDIR that is unset and one that is set but empty both fall back to /tmp.
        std::string pattern = (base != nullptr && base[0] != '\0' ? base : "/tmp");
        pattern += "/prefs-test-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
        // only after this call succeeds.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload taking an error code reports failure through it, so a folder that can't be
        // removed doesn't throw out of the destructor.
        fs::remove_all(path_, ignored);
    }
    // A copy would share the path, and the first of the two to be destroyed would delete the
    // folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Binary mode keeps every byte as stored. A file that can't be opened reads as an empty string,
// the same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream closes on return, so the bytes have been handed to the
// system before a test opens a store on the path.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// lstat looks at the path itself without opening it or following a link, so a FIFO counts as
// existing and can't block the check.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Empty for a folder that does not exist.
std::set<std::string> EntriesOf(const std::string& folder) {
    std::set<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    // readdir gives names in no fixed order; collecting them in a set lets tests compare a
    // folder's whole content with a literal list.
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.insert(name);
        }
    }
    closedir(listing);
    return names;
}

// Cuts at the last slash: "/tmp/a/prefs.txt" gives "/tmp/a". A path with no slash comes back
// whole, so callers pass paths that have a folder.
std::string FolderOfFile(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "\"" << text << "\" does not contain \"" << part << "\"";
}

// Captures only what Open itself prints, and replaces whatever messages held. Since gtest allows a
// single stderr capture at a time, this must not be called between another capture's start and
// end.
PreferenceStore OpenCapturing(const std::string& path, std::string& messages) {
    ::testing::internal::CaptureStderr();
    PreferenceStore store = PreferenceStore::Open(path);
    messages = ::testing::internal::GetCapturedStderr();
    return store;
}

// The file format is a promise to files already on players' devices, so the tests write it by
// hand instead of borrowing the encoder.
constexpr std::string_view kHeader = "burger-rush-preferences 1\n";

// The common reflected CRC-32, worked out bit by bit: start from all ones, divide by the
// polynomial 0xEDB88320, complement at the end. The text "123456789" gives cbf43926. Taking each
// byte as unsigned matters, because a sign-extended byte of 0x80 or above would also flip the
// upper 24 bits.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // The lowest bit decides whether the polynomial is mixed in after the shift; eight
            // rounds use up one byte.
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// A file whose closing line is right for the bytes before it, so only the body is at fault.
std::string Sealed(std::string_view body, std::size_t entries, std::string_view header = kHeader) {
    // The checksum covers the header and the body but not the closing line. Sealed("i 5:Coins
    // 1\n", 1) yields the header, that entry line, and "end 1 " followed by eight hex digits and a
    // newline.
    std::string file = std::string(header) + std::string(body);
    // Eight hex digits and the terminating NUL; %08x pads small checksums with zeros, so the width
    // never varies.
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(Crc32(file)));
    return file + "end " + std::to_string(entries) + " " + checksum + "\n";
}

// One expected preference, with the kind of its value carried by the variant.
struct Entry {
    std::string key;
    PreferenceValue value;
};

// Checks the kind as well as the value: reading a number as text must give "", and reading text as
// a number must give 0. The Contains check comes first because a stored 0 or "" looks just like
// the default for a missing key. A failed ASSERT leaves only this helper, not the calling test.
void ExpectHolds(const PreferenceStore& store, const Entry& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    ASSERT_TRUE(store.Contains(entry.key));
    if (const int32_t* number = std::get_if<int32_t>(&entry.value)) {
        EXPECT_EQ(store.ReadInt(entry.key), *number);
        EXPECT_EQ(store.ReadText(entry.key), "");
    } else {
        // Relies on the variant holding either an int32_t or a string; with a third kind get_if
        // would return null here.
        EXPECT_EQ(store.ReadText(entry.key), *std::get_if<std::string>(&entry.value));
        EXPECT_EQ(store.ReadInt(entry.key), 0);
    }
}

// gtest builds a new fixture object for each test, so no test sees files left by another.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body.
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()) << std::strerror(errno); }

    std::string InFolder(std::string_view name) const {
        return folder_.Path() + "/" + std::string(name);
    }

    // Must stay declared before path_, whose initializer calls folder_.Path(); members are
    // initialized in the order of declaration.
    TempFolder folder_;
    const std::string path_ = folder_.Path() + "/prefs.txt";
};

using Writing = PreferenceStore::Writing;

// The write failure test runs through all of these. Tests that suit only some of the modes list
// their own.
constexpr Writing kWritings[] = {Writing::OnCommit, Writing::Background,
                                 Writing::BackgroundInLockstep};

// The names appear in failure traces and also serve as folder names, so they must differ from each
// other and contain no slash.
const char* NameOf(Writing writing) {
    switch (writing) {
        case Writing::OnCommit:
            return "on commit";
        case Writing::Background:
            return "in the background";
        case Writing::BackgroundInLockstep:
            return "in lockstep";
    }
    // Reached only for a value outside the listed enumerators. With no default label, compilers
    // can warn when a new one is added.
    return "";
}

// A missing file is a normal first start, not damage: it counts as Read, prints nothing, and
// LastWriteOk is true before anything was written.
TEST_F(PreferenceStoreTest, MissingFileReadsDefaultsQuietlyAndCreatesNothing) {
    std::string messages;
    const PreferenceStore store = OpenCapturing(path_, messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(store.Location(), path_);
    EXPECT_EQ(store.Opened(), PreferenceStore::OpenOutcome::Read);
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_FALSE(store.Contains("Coins"));
    EXPECT_EQ(store.ReadInt("Coins"), 0);
    EXPECT_EQ(store.ReadText("LastDateReward"), "");
    // Looks at the folder while the store is still open, so neither opening nor reading may have
    // created a file.
    EXPECT_TRUE(EntriesOf(folder_.Path()).empty());
}

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesSurviveReopening) {
    // Keys and texts are stored with their byte length, so a key of 16 bytes such as "key
    // with\nnewline" may contain the separators. One text imitates an entry and a closing line,
    // and the integers include both ends of the int32_t range. The s suffix keeps the bytes after
    // an embedded NUL. The "Utf8" literal is split because the letter e would otherwise be read as
    // part of the hex escape before it.
    const std::vector<Entry> entries = {
        {"Zero", 0},
        {"MinusOne", -1},
        {"Min", INT32_MIN},
        {"Max", INT32_MAX},
        {"Empty", ""s},
        {"Equals", "a=b=c"s},
        {"Newlines", "one\ntwo\r\n\n"s},
        {"Nul", "before\0after"s},
        {"NotUtf8", "\xff\xfe\x80"s},
        {"Utf8",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x9c\x93"s},
        {"LooksLikeTheFormat", "x\ni 5:Coins 9\nend 1 00000000\n"s},
        {"Padded", "  padded  "s},
        {"Date", "6/1/2024 00:00:00"s},
        {"key with\nnewline", 5},
        {"key=with=equals", "v"s},
        {"3:colon", 7},
        {" ", 8},
        {"", "the empty key"s},
        {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", -42},
    };
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        for (const Entry& entry : entries) {
            if (const int32_t* number = std::get_if<int32_t>(&entry.value)) {
                store.WriteInt(entry.key, *number);
            } else {
                store.WriteText(entry.key, *std::get_if<std::string>(&entry.value));
            }
        }
        // Checked once from memory before the commit and again from disk below, which tells a
        // fault in the store from one in the file format.
        for (const Entry& entry : entries) {
            ExpectHolds(store, entry);
        }
        EXPECT_TRUE(store.Commit());
    }
    std::string messages;
    const PreferenceStore reopened = OpenCapturing(path_, messages);
    EXPECT_EQ(messages, "");
    for (const Entry& entry : entries) {
        ExpectHolds(reopened, entry);
    }
}

// A key has one value of one kind. Text replaces the number and then the number replaces the text,
// each time checked in memory and again after the store has closed and been opened anew.
TEST_F(PreferenceStoreTest, WritingTheOtherKindReplacesTheValue) {
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        store.WriteInt("Mixed", 5);
        store.WriteText("Mixed", "five");
        ExpectHolds(store, {"Mixed", "five"s});
    }
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        ExpectHolds(store, {"Mixed", "five"s});
        store.WriteInt("Mixed", 6);
        ExpectHolds(store, {"Mixed", 6});
    }
    ExpectHolds(PreferenceStore::Open(path_), {"Mixed", 6});
}

TEST_F(PreferenceStoreTest, DeletionsAreSaved) {
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        store.WriteInt("Level", 3);
        store.WriteText("FirstDateReward", "today");
        store.WriteInt("Keys", 2);
        // Committing here puts "Level" on disk, so the removal after it is a change that closing
        // the store has to save. Without this commit the key would never have reached the file.
        ASSERT_TRUE(store.Commit());
        store.Remove("Level");
        EXPECT_FALSE(store.Contains("Level"));
        store.Remove("NeverWritten");
    }
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        EXPECT_FALSE(store.Contains("Level"));
        ExpectHolds(store, {"FirstDateReward", "today"s});
        ExpectHolds(store, {"Keys", 2});
        // Leaves a store without entries, which must close and open again without a complaint.
        store.RemoveAll();
        EXPECT_FALSE(store.Contains("Keys"));
    }
    std::string messages;
    const PreferenceStore reopened = OpenCapturing(path_, messages);
    EXPECT_EQ(messages, "");
    EXPECT_FALSE(reopened.Contains("FirstDateReward"));
    EXPECT_FALSE(reopened.Contains("Keys"));
}

// Neither Open nor WriteInt touches the disk. The first commit creates the missing folders,
// readable by their owner only, and then the file.
TEST_F(PreferenceStoreTest, FirstWriteCreatesPrivateFoldersAndFile) {
    const std::string nested = InFolder("data/burger-rush/prefs.txt");
    PreferenceStore store = PreferenceStore::Open(nested);
    EXPECT_TRUE(EntriesOf(folder_.Path()).empty());
    store.WriteInt("Coins", 10);
    EXPECT_TRUE(EntriesOf(folder_.Path()).empty()) << "written before the commit";
    ASSERT_TRUE(store.Commit());
    for (const std::string& path : {InFolder("data"), InFolder("data/burger-rush"), nested}) {
        SCOPED_TRACE(path);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // The mask drops the file type bits from st_mode and leaves the permissions: 0700 for both
        // folders, 0600 for the file.
        EXPECT_EQ(info.st_mode & 0777, path == nested ? 0600u : 0700u);
    }
}

TEST_F(PreferenceStoreTest, ACommitWritesEveryChangeSinceTheLastInOneReplacement) {
    // The inode number tells a newly swapped-in file from one left alone: it must stay the same
    // while there is nothing to save and change with the next real replacement.
    const auto fileId = [this] {
        struct stat info {};
        stat(path_.c_str(), &info);
        return info.st_ino;
    };
    PreferenceStore store = PreferenceStore::Open(path_);
    store.WriteInt("Level", 4);
    store.WriteInt("Coins", 120);
    store.WriteText("LastDateReward", "today");
    EXPECT_EQ(store.ReadInt("Coins"), 120) << "reads see writes before any commit";
    EXPECT_TRUE(store.HasPendingChanges());
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.Replacements(), 1);
    EXPECT_FALSE(store.HasPendingChanges());
    // A second store reads the file while the first is still open, so the values can only have
    // come from the commit, not from closing.
    const PreferenceStore saved = PreferenceStore::Open(path_);
    ExpectHolds(saved, {"Level", 4});
    ExpectHolds(saved, {"Coins", 120});
    ExpectHolds(saved, {"LastDateReward", "today"s});

    const auto written = fileId();
    EXPECT_TRUE(store.Commit());
    // Writing the value already held and removing a key that isn't there both leave the store
    // without pending changes, so the next commit succeeds without replacing the file.
    store.WriteInt("Coins", 120);
    store.Remove("Absent");
    EXPECT_FALSE(store.HasPendingChanges()) << "nothing changed";
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.Replacements(), 1);
    EXPECT_EQ(fileId(), written);
    store.WriteInt("Coins", 0);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.Replacements(), 2);
    EXPECT_NE(fileId(), written);
}

TEST_F(PreferenceStoreTest, ClosingCommitsWhatIsPending) {
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        store.WriteInt("Coins", 7);
    }
    EXPECT_EQ(PreferenceStore::Open(path_).ReadInt("Coins"), 7);
    PreferenceStore replaced = PreferenceStore::Open(path_);
    replaced.WriteInt("Coins", 8);
    // Move assignment has to save the pending 8 of the old store before taking over the new one;
    // otherwise the change would vanish without any commit.
    replaced = PreferenceStore::Open(InFolder("other.txt"));
    EXPECT_EQ(PreferenceStore::Open(path_).ReadInt("Coins"), 8) << "a replaced store closes";
}

TEST_F(PreferenceStoreTest, TemporaryFilesOfAKilledWriterAreRemovedOnOpen) {
    {
        PreferenceStore store = PreferenceStore::Open(path_);
        store.WriteInt("Coins", 3);
    }
    // Only names made of this file's path, ".tmp-" and two numbers joined by a hyphen are cleaned
    // up. ".tmp-notes" doesn't fit the pattern, and the last file belongs to another preference
    // file, so both must survive.
    WriteBytes(path_ + ".tmp-999-0", "burger-rush-preferences 1\ni 5:Co");
    WriteBytes(path_ + ".tmp-12-3", "");
    WriteBytes(path_ + ".tmp-notes", "not ours");
    WriteBytes(InFolder("other.txt.tmp-1-0"), "not ours either");
    std::string messages;
    const PreferenceStore store = OpenCapturing(path_, messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(store.ReadInt("Coins"), 3);
    EXPECT_EQ(EntriesOf(folder_.Path()),
              (std::set<std::string>{"prefs.txt", "prefs.txt.tmp-notes", "other.txt.tmp-1-0"}));
}

TEST_F(PreferenceStoreTest, ChangeTooLargeForTheFileIsKeptInMemoryOnly) {
    PreferenceStore store = PreferenceStore::Open(path_);
    store.WriteInt("Coins", 5);
    ASSERT_TRUE(store.Commit());
    // The text alone is as long as the whole file may be, so the header, the key and the closing
    // line push the encoded file over the limit.
    const std::string huge(PreferenceStore::kMaxFileBytes, 'x');
    store.WriteText("Huge", huge);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Commit());
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(messages, path_));
    EXPECT_TRUE(Contains(messages, "limit"));
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_EQ(store.ReadText("Huge"), huge);

    std::string reopenMessages;
    // The refused commit must leave the earlier file as it was: still readable, with "Coins" at 5
    // and no trace of the large text.
    const PreferenceStore reopened = OpenCapturing(path_, reopenMessages);
    EXPECT_EQ(reopenMessages, "");
    EXPECT_EQ(reopened.ReadInt("Coins"), 5);
    EXPECT_FALSE(reopened.Contains("Huge"));

    // With the large text gone, memory holds just what the file holds, yet the commit must still
    // succeed and clear the earlier failure.
    store.Remove("Huge");
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(store.LastWriteOk());
}

using PreferenceStoreWriteFailure = PreferenceStoreTest;

// Flush is Commit when the write happens on the commit; in the background it also waits for
// the outcome, as a closing app does.
TEST_F(PreferenceStoreWriteFailure, IsReportedKeptInMemoryAndSavedOnceWritingWorksAgain) {
    // The steps are plain function pointers, so the lambdas can't capture and get the path as an
    // argument. The error is the errno value whose text the message has to contain.
    struct Case {
        const char* name;
        void (*breakWriting)(const std::string& path);
        void (*repair)(const std::string& path);
        int error;
    };
    // Both ways of breaking rely on a single earlier commit: the folder then holds prefs.txt and
    // no previous generation, so rmdir succeeds once that file is unlinked. Opening a store or
    // committing twice beforehand would need a matching change here.
    const Case cases[] = {
        {"folder removed",
         [](const std::string& path) {
             EXPECT_EQ(unlink(path.c_str()), 0);
             EXPECT_EQ(rmdir(FolderOfFile(path).c_str()), 0);
         },
         [](const std::string& path) { EXPECT_EQ(mkdir(FolderOfFile(path).c_str(), 0700), 0); },
         ENOENT},
        {"file replaced by a folder",
         [](const std::string& path) {
             EXPECT_EQ(unlink(path.c_str()), 0);
             EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
         },
         [](const std::string& path) { EXPECT_EQ(rmdir(path.c_str()), 0); }, EISDIR},
    };
    for (const Writing writing : kWritings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + NameOf(writing));
            // Each combination gets its own folder, so files left by one case can't affect the
            // next.
            const std::string saveFolder = InFolder(c.name + std::string(NameOf(writing)));
            const std::string path = saveFolder + "/prefs.txt";
            PreferenceStore store = PreferenceStore::Open(path, writing);
            store.WriteInt("Coins", 1);
            ASSERT_TRUE(store.Flush());

            c.breakWriting(path);
            store.WriteInt("Coins", 2);
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(store.Flush());
            const std::string messages = ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(store.LastWriteOk());
            EXPECT_EQ(store.ReadInt("Coins"), 2);
            EXPECT_TRUE(Contains(messages, path));
            EXPECT_TRUE(Contains(messages, std::strerror(c.error)));
            // No temporary file may stay behind after the failure. For the removed folder the set
            // is empty and the loop has nothing to check.
            for (const std::string& name : EntriesOf(saveFolder)) {
                EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
            }

            c.repair(path);
            // Repairing the folder alone changes nothing for the store: the failure stands, and
            // the write isn't tried again until something is written.
            EXPECT_FALSE(store.Flush()) << "retried only after another change";
            EXPECT_FALSE(store.LastWriteOk());
            // Memory already holds 2, yet after a failed write this counts as a change and brings
            // the retry. After a successful one, writing the same value would leave nothing
            // pending.
            store.WriteInt("Coins", 2);
            EXPECT_TRUE(store.Flush());
            EXPECT_TRUE(store.LastWriteOk());
            EXPECT_EQ(PreferenceStore::Open(path).ReadInt("Coins"), 2);
        }
    }
}

using PreferenceStoreDamagedFile = PreferenceStoreTest;

// Guards the hand-written files below: without it every rejection could be the builder's fault.
TEST_F(PreferenceStoreDamagedFile, HandWrittenFileInTheSameFormatLoads) {
    // Each entry is a kind, i or t, then the key's length, a colon, the key, a space and the
    // value; a text value has a length of its own. "5:a\nb=c" takes five bytes straight across the
    // newline, and "i 0: 0" is the empty key with the value 0.
    WriteBytes(path_, Sealed("i 5:Coins -7\nt 4:Note 5:a\nb=c\ni 0: 0\n", 3));
    std::string messages;
    const PreferenceStore store = OpenCapturing(path_, messages);
    EXPECT_EQ(messages, "");
    ExpectHolds(store, {"Coins", -7});
    ExpectHolds(store, {"Note", "a\nb=c"s});
    ExpectHolds(store, {"", 0});
}

// Expects the damaged file under the first free name, with its bytes unchanged and both paths in
// the message. It fits only files with no previous generation, since the outcome must be Reset,
// and callers must delete ".corrupt-1" before the next round or the next file would get another
// number.
void ExpectMovedAside(const std::string& path, const std::string& bytes,
                      const std::string& messages, const PreferenceStore& store) {
    const std::string aside = path + ".corrupt-1";
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(ReadBytes(aside), bytes);
    EXPECT_TRUE(Contains(messages, path));
    EXPECT_TRUE(Contains(messages, aside));
    EXPECT_FALSE(store.Contains("Coins"));
    EXPECT_FALSE(store.Contains("Note"));
    EXPECT_EQ(store.Opened(), PreferenceStore::OpenOutcome::Reset);
}

TEST_F(PreferenceStoreDamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    const std::size_t hugeLength = PreferenceStore::kMaxFileBytes;
    const std::string valid = Sealed("i 5:Coins 1\n", 1);
    std::string flipped = valid;
    // Index 10 of the body "i 5:Coins 1\n" is the digit 1. Turning it into 7 leaves a well-formed
    // entry, so only the checksum can reveal the change.
    flipped[kHeader.size() + 10] = '7';
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Most files here are sealed with a right checksum, so the rule in the name must do the
    // rejecting. In "2:abc" the length covers "ab" and leaves a c where the newline belongs;
    // 2147483648 is one above INT32_MAX. A key that occurs twice is refused whether the closing
    // line counts both entries or one.
    const Case cases[] = {
        {"garbage", "Coins=12\nNote=hello\n"},
        {"binary garbage", "\x00\xff\x13\n"s},
        {"newer version", Sealed("i 5:Coins 1\n", 1, "burger-rush-preferences 2\n")},
        {"text length past the end", Sealed("t 4:Note 500:abc\n", 1)},
        {"key length past the end", Sealed("i 900:Coins 1\n", 1)},
        {"length too big for any number", Sealed("t 4:Note 99999999999999999999999:x\n", 1)},
        {"negative length", Sealed("t 4:Note -1:x\n", 1)},
        {"text shorter than its length", Sealed("t 4:Note 2:abc\n", 1)},
        {"integer above range", Sealed("i 5:Coins 2147483648\n", 1)},
        {"integer below range", Sealed("i 5:Coins -2147483649\n", 1)},
        {"integer with trailing garbage", Sealed("i 5:Coins 12x\n", 1)},
        {"integer with a plus sign", Sealed("i 5:Coins +12\n", 1)},
        {"integer with a space", Sealed("i 5:Coins  12\n", 1)},
        {"integer missing", Sealed("i 5:Coins \n", 1)},
        {"unknown kind", Sealed("f 5:Coins 1.5\n", 1)},
        {"key twice", Sealed("i 5:Coins 1\ni 5:Coins 2\n", 2)},
        {"key twice, counted once", Sealed("i 5:Coins 1\nt 5:Coins 1:x\n", 1)},
        {"wrong entry count", Sealed("i 5:Coins 1\n", 2)},
        {"checksum mismatch", flipped},
        {"bytes after the closing line", valid + "x"},
        {"two closing lines", valid + "end 0 00000000\n"},
        {"oversized but well formed", Sealed("t 4:Note " + std::to_string(hugeLength) + ":" +
                                                 std::string(hugeLength, 'a') + "\n",
                                             1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path_, c.bytes);
        std::string messages;
        const PreferenceStore store = OpenCapturing(path_, messages);
        ExpectMovedAside(path_, c.bytes, messages, store);
        // Frees the name ".corrupt-1", which the next case expects again.
        ASSERT_EQ(unlink((path_ + ".corrupt-1").c_str()), 0);
    }
}

TEST_F(PreferenceStoreDamagedFile, CutShortAtAnyByteIsMovedAside) {
    {
        // The store commits just once, on closing, so no previous generation exists that could
        // stand in for the cut file.
        PreferenceStore store = PreferenceStore::Open(path_);
        store.WriteInt("Coins", 42);
        store.WriteText("Note", "two\nlines");
        store.WriteInt("Level", INT32_MIN);
    }
    const std::string whole = ReadBytes(path_);
    ASSERT_GT(whole.size(), kHeader.size());
    // Tries every proper prefix. Length 0 shows that an empty file is damage, unlike a missing
    // one, and the last length lacks only the final newline. The note contains a newline, so some
    // cuts end at a line break inside a value.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        const std::string cut = whole.substr(0, length);
        WriteBytes(path_, cut);
        std::string messages;
        const PreferenceStore store = OpenCapturing(path_, messages);
        ExpectMovedAside(path_, cut, messages, store);
        ASSERT_EQ(unlink((path_ + ".corrupt-1").c_str()), 0);
    }
}

TEST_F(PreferenceStoreDamagedFile, EarlierMovedAsideFilesAreKept) {
    const std::string contents[] = {"first damaged file", "second damaged file"};
    for (const std::string& bytes : contents) {
        WriteBytes(path_, bytes);
        std::string messages;
        // The returned store is dropped at once. It has nothing pending, so closing it writes no
        // new file, which the last check below confirms.
        OpenCapturing(path_, messages);
    }
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), contents[0]);
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-2"), contents[1]);
    EXPECT_FALSE(Exists(path_));
}

TEST_F(PreferenceStoreDamagedFile, WaitsForNoWriterOfAFifoAtThePath) {
    // Opening a FIFO for reading normally blocks until a writer appears, and here none ever does.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0) << std::strerror(errno);
    // A hang here would otherwise stall the whole test run.
    alarm(20);
    std::string messages;
    const PreferenceStore store = OpenCapturing(path_, messages);
    // Cancels the alarm; left running, its signal would end the process during some later test.
    alarm(0);
    EXPECT_TRUE(Contains(messages, "not a regular file"));
    EXPECT_TRUE(Contains(messages, path_ + ".corrupt-1"));
    EXPECT_FALSE(Exists(path_));
    EXPECT_EQ(store.Opened(), PreferenceStore::OpenOutcome::Reset);
}

using PreferenceStorePreviousGeneration = PreferenceStoreTest;

// Two commits, so the file holds the second and the one beside it the first.
void SaveTwoGenerations(const std::string& path) {
    // Nothing is pending when this store closes, so there is no third replacement, which would
    // push the first values out of the previous generation.
    PreferenceStore store = PreferenceStore::Open(path);
    store.WriteInt("Coins", 100);
    store.WriteText("Note", "first");
    ASSERT_TRUE(store.Commit());
    store.WriteInt("Coins", 250);
    store.WriteText("Note", "second");
    ASSERT_TRUE(store.Commit());
}

TEST_F(PreferenceStorePreviousGeneration, IsKeptBesideTheFileAtEachCommit) {
    SaveTwoGenerations(path_);
    EXPECT_EQ(EntriesOf(folder_.Path()), (std::set<std::string>{"prefs.txt", "prefs.txt.prev"}));
    // Decodes the bytes directly instead of opening a store on them, so looking at the previous
    // generation can't change any file.
    const PreferenceDecoding previous = DecodePreferences(ReadBytes(path_ + ".prev"));
    ASSERT_TRUE(previous.values) << previous.problem;
    EXPECT_EQ(std::get<int32_t>(previous.values->at("Coins")), 100);
    EXPECT_EQ(PreferenceStore::Open(path_).ReadInt("Coins"), 250);
}

TEST_F(PreferenceStorePreviousGeneration, StandsInForADamagedOrMissingFileLosingOnlyTheLastSave) {
    // setAside tells whether something remains at the path to be moved away; a deleted file leaves
    // nothing.
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
        bool setAside;
    };
    // Changing "250" to "950" keeps the entry well formed, so the checksum has to catch it.
    // Cutting to 40 bytes leaves the 26-byte header and 14 bytes of entries, without a closing
    // line.
    const Case cases[] = {
        {"one byte changed",
         [](const std::string& path) {
             std::string bytes = ReadBytes(path);
             bytes[bytes.find("250")] = '9';
             WriteBytes(path, bytes);
         },
         true},
        {"cut short",
         [](const std::string& path) { WriteBytes(path, ReadBytes(path).substr(0, 40)); }, true},
        {"emptied", [](const std::string& path) { WriteBytes(path, ""); }, true},
        {"replaced by a FIFO",
         [](const std::string& path) {
             ASSERT_EQ(unlink(path.c_str()), 0);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         },
         true},
        {"deleted", [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = InFolder(c.name) + "/prefs.txt";
        SaveTwoGenerations(path);
        c.damage(path);
        std::string messages;
        // Bounds the FIFO case, where an Open that waited for a writer would never return.
        alarm(20);
        const PreferenceStore store = OpenCapturing(path, messages);
        alarm(0);
        EXPECT_EQ(store.Opened(), PreferenceStore::OpenOutcome::Restored);
        ExpectHolds(store, {"Coins", 100});
        ExpectHolds(store, {"Note", "first"s});
        EXPECT_TRUE(Contains(messages, path));
        EXPECT_TRUE(Contains(messages, "restored"));
        EXPECT_EQ(Exists(path + ".corrupt-1"), c.setAside);
        // Written back at once: the next launch reads it quietly, and a second damage still
        // finds the restored values beside the file.
        std::string reopenMessages;
        const PreferenceStore reopened = OpenCapturing(path, reopenMessages);
        EXPECT_EQ(reopenMessages, "");
        EXPECT_EQ(reopened.Opened(), PreferenceStore::OpenOutcome::Read);
        ExpectHolds(reopened, {"Coins", 100});
        // The file is gone a second time, so the 100 read next can only come from the previous
        // generation. That fails if restoring had let the damaged file take its place.
        ASSERT_EQ(unlink(path.c_str()), 0);
        {
            PreferenceStore again = PreferenceStore::Open(path);
            EXPECT_EQ(again.ReadInt("Coins"), 100);
            again.WriteInt("Coins", 101);
        }
        // The first damage left at most one file set aside, and the later deletion adds none.
        std::set<std::string> expected{"prefs.txt", "prefs.txt.prev"};
        if (c.setAside) {
            expected.insert("prefs.txt.corrupt-1");
        }
        EXPECT_EQ(EntriesOf(InFolder(c.name)), expected) << "nothing left behind";
        EXPECT_EQ(PreferenceStore::Open(path).ReadInt("Coins"), 101);
    }
}

// Each damaged file is moved aside under its own name, so the two don't compete for one number,
// and the store starts from defaults.
TEST_F(PreferenceStorePreviousGeneration, BothDamagedStartFromDefaultsKeepingBoth) {
    SaveTwoGenerations(path_);
    WriteBytes(path_, "damaged");
    WriteBytes(path_ + ".prev", "damaged too");
    std::string messages;
    const PreferenceStore store = OpenCapturing(path_, messages);
    EXPECT_EQ(store.Opened(), PreferenceStore::OpenOutcome::Reset);
    EXPECT_FALSE(store.Contains("Coins"));
    EXPECT_TRUE(Contains(messages, "defaults"));
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "damaged");
    EXPECT_EQ(ReadBytes(path_ + ".prev.corrupt-1"), "damaged too");
}

TEST(PreferenceStoreMedium, AnyMediumGetsTheSameFormatGenerationsAndFailureReports) {
    auto owned = std::make_unique<MemoryMedium>("browser storage");
    // The reference stays valid after the move below because the store then owns the medium; it
    // must not be used once the store is gone.
    MemoryMedium& medium = *owned;
    PreferenceStore store = PreferenceStore::Open(std::move(owned));
    EXPECT_EQ(store.Location(), "browser storage");
    store.WriteInt("Coins", 5);
    ASSERT_TRUE(store.Commit());
    store.WriteInt("Coins", 6);
    ASSERT_TRUE(store.Commit());
    ASSERT_TRUE(medium.current && medium.previous);
    // Compares whole files byte for byte with the hand-built form, which ties the store's encoder
    // to the format and not merely to its own decoder.
    EXPECT_EQ(*medium.current, Sealed("i 5:Coins 6\n", 1));
    EXPECT_EQ(*medium.previous, Sealed("i 5:Coins 5\n", 1));

    medium.failReplacing = "quota exceeded";
    store.WriteInt("Coins", 7);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Commit());
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(messages, "browser storage"));
    EXPECT_TRUE(Contains(messages, "quota exceeded"));
    EXPECT_EQ(store.ReadInt("Coins"), 7);
    // A failed replacement must leave the saved generation untouched while memory already holds 7.
    EXPECT_EQ(*medium.current, Sealed("i 5:Coins 6\n", 1));

    auto damaged = std::make_unique<MemoryMedium>();
    // Twenty bytes don't even cover the 26-byte header, so the store has to fall back to the
    // previous generation and its 8.
    damaged->current = Sealed("i 5:Coins 9\n", 1).substr(0, 20);
    damaged->previous = Sealed("i 5:Coins 8\n", 1);
    ::testing::internal::CaptureStderr();
    const PreferenceStore restored = PreferenceStore::Open(std::move(damaged));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(restored.Opened(), PreferenceStore::OpenOutcome::Restored);
    EXPECT_EQ(restored.ReadInt("Coins"), 8);
}

using PreferenceStoreBackground = PreferenceStoreTest;

// A store on a medium whose writes can be stopped at a gate, with the medium still within the
// test's reach.
struct GatedStore {
    explicit GatedStore(Writing writing) {
        auto owned = std::make_unique<testing_support::GatedMedium>();
        // Taken before the move, since owned is null afterwards.
        medium = owned.get();
        store = std::make_unique<PreferenceStore>(PreferenceStore::Open(std::move(owned), writing));
    }
    // Commits "Coins" = 1 with the gate closed and returns once its write is held there.
    void HoldAWrite() {
        medium->Close();
        // Counted before the commit: the writer thread may start the write before Commit
        // returns.
        const int started = medium->Started();
        store->WriteInt("Coins", 1);
        store->Commit();
        // Waiting for one more start than before the commit makes sure the writer has picked up
        // this snapshot, so that later commits have to queue behind it.
        medium->WaitForStarted(started + 1);
    }

    // Owned by the store.
    testing_support::GatedMedium* medium = nullptr;
    std::unique_ptr<PreferenceStore> store;
};

// With the write of 1 held, the commits of 2 to 5 each hand over a snapshot, and a newer one
// displaces the one still waiting. So 2, 3 and 4 are skipped, and the medium receives 1 and then
// 5.
TEST_F(PreferenceStoreBackground, ACommitNeverWaitsAndOnlyTheNewestWaitingSnapshotIsWritten) {
    // If a commit did wait for the held write, nobody would open the gate; the alarm ends such a
    // deadlock.
    alarm(20);
    GatedStore gated(Writing::Background);
    PreferenceStore& store = *gated.store;
    gated.HoldAWrite();
    for (int32_t coins = 2; coins <= 5; ++coins) {
        store.WriteInt("Coins", coins);
        EXPECT_TRUE(store.Commit()) << "nothing known to have failed";
    }
    // Counts snapshots handed over, not writes finished: five commits so far, while the medium has
    // started only one write.
    EXPECT_EQ(store.Replacements(), 5);
    EXPECT_EQ(gated.medium->Started(), 1);
    gated.medium->Open();
    EXPECT_TRUE(store.Flush());
    alarm(0);
    EXPECT_EQ(gated.medium->Written(),
              (std::vector<std::string>{Sealed("i 5:Coins 1\n", 1), Sealed("i 5:Coins 5\n", 1)}));
    EXPECT_EQ(store.SkippedSnapshots(), 3);
}

// In lockstep a commit's result is that of the write before it, so each outcome arrives exactly
// one commit late and the sequence below is the same in every run.
TEST_F(PreferenceStoreBackground, InLockstepAFailureIsToldByTheNextCommit) {
    GatedStore gated(Writing::BackgroundInLockstep);
    PreferenceStore& store = *gated.store;
    gated.medium->FailWith("writing to the card: Input/output error");
    store.WriteInt("Coins", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "told before the write ended";
    ::testing::internal::CaptureStderr();
    // Nothing new was written; this commit only brings the outcome of the first one's write, and
    // with it the message.
    EXPECT_FALSE(store.Commit());
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(messages, "could not save gated medium"));
    EXPECT_TRUE(Contains(messages, "Input/output error"));
    EXPECT_EQ(store.ReadInt("Coins"), 1);

    // An empty message makes the medium work again, but the store keeps reporting the failure
    // until another change is written.
    gated.medium->FailWith("");
    EXPECT_FALSE(store.Commit()) << "retried only after another change";
    store.WriteInt("Coins", 1);
    EXPECT_FALSE(store.Commit()) << "the retry's outcome comes with the next commit";
    EXPECT_TRUE(store.Commit());
    // Only the retry reached the medium; the failed attempt isn't listed.
    EXPECT_EQ(gated.medium->Written(), (std::vector<std::string>{Sealed("i 5:Coins 1\n", 1)}));
}

TEST_F(PreferenceStoreBackground, AnOlderWriteEndingLaterDoesNotHideANewerFailure) {
    alarm(20);
    GatedStore gated(Writing::Background);
    PreferenceStore& store = *gated.store;
    gated.HoldAWrite();
    // Too large to encode within the limit, so this commit fails at once, while the older write
    // still waits at the gate.
    store.WriteText("Huge", std::string(PreferenceStore::kMaxFileBytes, 'x'));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(Contains(::testing::internal::GetCapturedStderr(), "limit"));
    gated.medium->Open();
    // The held write now succeeds, but it contains only "Coins". Reporting its success would hide
    // that the large text was never saved.
    EXPECT_FALSE(store.Flush()) << "the write that worked holds less than memory";
    store.Remove("Huge");
    EXPECT_TRUE(store.Flush());
    alarm(0);
    // The held snapshot and the one after the removal.
    EXPECT_EQ(gated.medium->Written().size(), 2u);
}

TEST_F(PreferenceStoreBackground, ClosingOrReplacingTheStoreWaitsForItsWrites) {
    for (const Writing writing : {Writing::Background, Writing::BackgroundInLockstep}) {
        SCOPED_TRACE(NameOf(writing));
        const std::string folder = InFolder(NameOf(writing));
        const std::string path = folder + "/prefs.txt";
        {
            PreferenceStore store = PreferenceStore::Open(path, writing);
            // Commits may come faster than the writer, so snapshots in between can be skipped;
            // only the last value has to be on disk after closing.
            for (int32_t coins = 1; coins <= 50; ++coins) {
                store.WriteInt("Coins", coins);
                store.Commit();
            }
            // Left uncommitted, so closing must both commit this change and wait for its write.
            store.WriteInt("Level", 3);
        }
        const PreferenceStore closed = PreferenceStore::Open(path);
        EXPECT_EQ(closed.ReadInt("Coins"), 50);
        EXPECT_EQ(closed.ReadInt("Level"), 3);

        PreferenceStore replaced = PreferenceStore::Open(path, writing);
        replaced.WriteInt("Coins", 51);
        replaced.Commit();
        // The new store has nothing to write, so other.txt never appears in the folder listing
        // below. The old store's 51 must be on disk by the time the assignment returns.
        replaced = PreferenceStore::Open(folder + "/other.txt", writing);
        EXPECT_EQ(PreferenceStore::Open(path).ReadInt("Coins"), 51);
        EXPECT_EQ(EntriesOf(folder), (std::set<std::string>{"prefs.txt", "prefs.txt.prev"}))
            << "nothing half written left behind";
    }
}

using PreferenceStoreCrash = PreferenceStoreTest;

// Differs at every step and holds bytes the format has to length-prefix.
std::string NoteFor(int32_t step) {
    return "note\n=" + std::to_string(step) + "\xe2\x9c\x93";
}

// Runs in the forked child until it is killed: each step writes the counter, then its note. The
// first byte on the pipe tells the parent that one full step is on disk.
[[noreturn]] void WriteStepsUntilKilled(const std::string& path, Writing writing, int readyPipe) {
    // A child whose parent died without killing it must not spin forever.
    alarm(60);
    // Opening also clears away temporary files that the writer killed in the round before may have
    // left.
    PreferenceStore store = PreferenceStore::Open(path, writing);
    // Continues after the saved counter, so the number grows across rounds and the parent can tell
    // that each child made progress.
    for (int32_t step = store.ReadInt("Counter") + 1;; ++step) {
        store.WriteInt("Counter", step);
        // _exit skips destructors and exit handlers, which in a forked child would otherwise run
        // on state copied from the parent's test run.
        if (!store.Commit()) {
            _exit(1);
        }
        store.WriteText("Note", NoteFor(step));
        if (!store.Commit()) {
            _exit(1);
        }
        // A kill can leave counter 5 with the note of step 4, and the next child goes on with 6.
        // Until its first note is saved, the file could hold counter 6 with note 4, which the
        // parent would reject. Announcing one full step first rules that out.
        if (readyPipe >= 0) {
            // In the background a successful commit says only that no failure is known yet, so the
            // step has to be flushed before it is announced.
            if (!store.Flush() || write(readyPipe, "r", 1) != 1) {
                _exit(1);
            }
            close(readyPipe);
            readyPipe = -1;
        }
    }
}

void ExpectKillsLeaveConsistentStates(const std::string& path, Writing writing) {
    constexpr int kKills = 200;
    {
        // Both values are saved together by the single commit on closing, so the first child
        // starts from a matching pair.
        PreferenceStore store = PreferenceStore::Open(path);
        store.WriteInt("Counter", 0);
        store.WriteText("Note", NoteFor(0));
    }
    // The fixed seed gives the same delays of 0 to 3 milliseconds in each run, although where a
    // kill lands still depends on the scheduler.
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<long> delayNanoseconds(0, 3'000'000);
    int32_t last = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            close(ready[0]);
            // Doesn't return, so the child never reaches the parent's code below.
            WriteStepsUntilKilled(path, writing, ready[1]);
        }
        // While the parent kept its own write end open, a child that died early would never cause
        // an end of file, and the read below would block for good.
        close(ready[1]);
        char byte = 0;
        ssize_t got = 0;
        // Retries when a signal interrupts the read. A result of 0 means the child ended before
        // its first full step.
        do {
            got = read(ready[0], &byte, 1);
        } while (got < 0 && errno == EINTR);
        close(ready[0]);
        const timespec delay{0, delayNanoseconds(random)};
        nanosleep(&delay, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        // The child is killed and reaped before the results are judged, so a failing check below
        // leaves no writer running on the folder.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the writer failed before its first step";
        // Exit by any other route, such as the child's own _exit(1) after a failed commit, is a
        // failure of the writer and not a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        std::string messages;
        const PreferenceStore store = OpenCapturing(path, messages);
        // Silence means the main file itself was whole; falling back to the previous generation
        // would have printed a message.
        ASSERT_EQ(messages, "");
        ASSERT_EQ(EntriesOf(FolderOfFile(path)),
                  (std::set<std::string>{"prefs.txt", "prefs.txt.prev"}));
        const int32_t counter = store.ReadInt("Counter");
        ASSERT_GT(counter, last);
        const std::string note = store.ReadText("Note");
        // Counter and note are separate commits, so a kill between them leaves the note one step
        // behind. Anything further apart would mean mixed states.
        ASSERT_TRUE(note == NoteFor(counter) || note == NoteFor(counter - 1))
            << "counter " << counter << " with note for another step";
        // The generation kept beside it is a whole earlier step too.
        const PreferenceDecoding previous = DecodePreferences(ReadBytes(path + ".prev"));
        ASSERT_TRUE(previous.values) << previous.problem;
        last = counter;
    }
}

// In the background the writer thread dies with the process, in the middle of any write, while
// the main thread hands over more.
TEST_F(PreferenceStoreCrash, KilledWriterLeavesAnEarlierConsistentState) {
    for (const Writing writing : {Writing::OnCommit, Writing::Background}) {
        SCOPED_TRACE(NameOf(writing));
        const std::string folder = InFolder(NameOf(writing));
        // Made here because the checks later list exactly this folder's content.
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ExpectKillsLeaveConsistentStates(folder + "/prefs.txt", writing);
    }
}

// Sets or, for a null value, removes an environment variable until the end of the scope.
class ScopedEnvironment {
public:
    // Copies the old value, since the pointer from getenv may stop being valid once the variable
    // is set. The name itself isn't copied and must outlive the object, as a string literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        const char* previous = std::getenv(name);
        hadValue_ = previous != nullptr;
        previous_ = hadValue_ ? previous : "";
        Set(value);
    }
    // An unset variable and an empty one are restored differently, which is why hadValue_ is kept
    // beside the text.
    ~ScopedEnvironment() { Set(hadValue_ ? previous_.c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    bool hadValue_ = false;
    std::string previous_;
};

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty or relative, it gives way
// to .local/share under HOME.
TEST(PreferenceStoreDefaultPath, FollowsTheDesktopDataFolderConvention) {
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/burger-rush/prefs.txt"},
        {nullptr, "/home/player/.local/share/burger-rush/prefs.txt"},
        {"", "/home/player/.local/share/burger-rush/prefs.txt"},
        {"relative/data", "/home/player/.local/share/burger-rush/prefs.txt"},
    };
    const ScopedEnvironment home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome != nullptr ? c.dataHome : "(unset)");
        // Ends with each round, so every case starts from the environment the test found.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DefaultPreferencePath(), c.expected);
    }
}

}  // namespace
}  // namespace platform
