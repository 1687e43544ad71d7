#include "platform/runtime/text_file.h"

#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/runtime/aside_file.h"
#include "platform/runtime/errors.h"
#include "tests/support/forked_child.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TextFile : public testing::Test {
protected:
    TextFile() {
        char name[] = "/tmp/text_file_test.XXXXXX";
        folder_ = ::mkdtemp(name);
    }
    ~TextFile() override {
        for (const std::string &name : Names()) ::unlink((folder_ + "/" + name).c_str());
        ::rmdir(folder_.c_str());
    }

    std::string Path(const std::string &name) const { return folder_ + "/" + name; }

    void Write(const std::string &name, const std::string &bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string &name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR *dir = ::opendir(folder_.c_str())) {
            while (const dirent *entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            ::closedir(dir);
        }
        return names;
    }

private:
    std::string folder_;
};

TEST_F(TextFile, LinesSplitAtEveryBreakAndKeepEveryByte) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        // Polish letters, and bytes the code page leaves without a letter, cost no other line.
        {"\xA3\xB9ka\r\n\x81\x83\x88\x90\x98\r\nok\r\n", {"Łąka", "\u0081\u0083\u0088\u0090\u0098", "ok"}},
    };
    for (const Case &c : cases) {
        Write("t.txt", c.bytes);
        EXPECT_EQ(textfile::ReadLines(Path("t.txt")), c.lines) << c.bytes;
    }
}

TEST_F(TextFile, OnlyTheHeadOfABigFileIsRead) {
    // A sparse file of 300 MB without a single line break reads as one line cut to the cap.
    {
        std::ofstream out(Path("big.txt"), std::ios::binary);
        out << "tytul";
    }
    ASSERT_EQ(::truncate(Path("big.txt").c_str(), 300L << 20), 0);
    const std::vector<std::string> big = textfile::ReadLines(Path("big.txt"));
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].size(), textfile::kReadCap);
    EXPECT_EQ(big[0].substr(0, 5), "tytul");

    Write("t.txt", "jeden\r\ndwa\r\ntrzy\r\n");
    EXPECT_THAT(textfile::ReadLines(Path("t.txt"), 9), ElementsAre("jeden", "dw"));
    EXPECT_THAT(textfile::ReadLines(Path("t.txt"), 7), ElementsAre("jeden"));
}

TEST_F(TextFile, ReadFailuresNameTheFileAndTheCause) {
    try {
        textfile::ReadLines(Path("none.txt"));
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.what(), "Nie można otworzyć pliku „" + Path("none.txt") + "”: nie ma takiego pliku ani folderu");
    }
}

// A folder, a named pipe with no writer (whose open would wait for one) and a device are not read,
// nor replaced by a rewrite; the error names the file once. A link to a regular file is read.
TEST_F(TextFile, NamesThatAreNotRegularFilesAreNotReadNorReplaced) {
    ASSERT_EQ(::mkdir(Path("folder.txt").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Path("device.txt").c_str()), 0);
    for (const std::string name : {"folder.txt", "pipe.txt", "device.txt"}) {
        struct stat before {};
        ASSERT_EQ(::lstat(Path(name).c_str(), &before), 0);
        try {
            textfile::ReadLines(Path(name));
            ADD_FAILURE() << name;
        } catch (const textfile::ENotRegularFile &e) {
            const std::string message = e.what();
            EXPECT_EQ(message, "Nie można odczytać pliku „" + Path(name) + "”: to nie jest zwykły plik");
        }
        try {
            textfile::WriteLines(Path(name), {"nowy"});
            ADD_FAILURE() << name;
        } catch (const textfile::ENotRegularFile &e) {
            EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku „" + Path(name) +
                                                 "”: to nie jest zwykły plik, więc niczego nie zastąpiono");
        }
        struct stat after {};
        ASSERT_EQ(::lstat(Path(name).c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
        EXPECT_EQ(after.st_mode, before.st_mode) << name;
    }
    ::rmdir(Path("folder.txt").c_str());
    Write("real.txt", "a\r\nb\r\n");
    ASSERT_EQ(::symlink(Path("real.txt").c_str(), Path("link.txt").c_str()), 0);
    EXPECT_THAT(textfile::ReadLines(Path("link.txt")), ElementsAre("a", "b"));
}

TEST_F(TextFile, ARewriteReplacesTheFileWholeReadableByItsOwnerOnly) {
    Write("lz.txt", "stary\r\n");
    ASSERT_EQ(::chmod(Path("lz.txt").c_str(), 0644), 0);
    textfile::WriteLines(Path("lz.txt"), {"Załącznik A", "", "€"});
    EXPECT_EQ(Read("lz.txt"), "Za\xB3\xB9\x63znik A\r\n\r\n\x80\r\n");
    EXPECT_THAT(textfile::ReadLines(Path("lz.txt")), ElementsAre("Załącznik A", "", "€"));
    textfile::WriteLines(Path("new.txt"), {});
    EXPECT_EQ(Read("new.txt"), "");
    for (const char *name : {"lz.txt", "new.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(Path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    EXPECT_EQ(Names().size(), 2u);  // no temporary file left behind
}

TEST_F(TextFile, AFailedRewriteLeavesTheOldFileByteForByte) {
    const std::string old = "pierwszy\r\ndrugi\r\n";
    Write("lz.txt", old);

    // A file size limit below the new text: the write fails part way through.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        textfile::WriteLines(Path("lz.txt"), {std::string(10000, 'x'), "koniec"});
    } catch (const Exception &e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_THAT(error, HasSubstr("lz.txt"));
    EXPECT_THAT(error, HasSubstr("plik jest za duży"));
    EXPECT_EQ(Read("lz.txt"), old);
    EXPECT_THAT(Names(), ElementsAre("lz.txt"));

    try {
        textfile::WriteLines(Path("no/such/folder/x.txt"), {"a"});
        FAIL();
    } catch (const Exception &e) {
        EXPECT_THAT(e.what(), HasSubstr("nie ma takiego pliku ani folderu"));
    }
}

// The station's remembered files are rewritten by a child killed at moments spread over one
// rewrite: the file holds the old lines or the new ones, whole, never none and never a mix.
TEST_F(TextFile, AKilledRewriteLeavesTheOldLinesOrTheNew) {
    const std::vector<std::string> versions[2] = {{std::string(2 << 20, 'a'), "pierwszy"},
                                                  {std::string(1 << 20, 'b'), "drugi", "trzeci"}};
    textfile::WriteLines(Path("poz.txt"), versions[0]);
    const auto rewriting = [&](const testsupport::ChildReport &report) {
        for (int n = 1;; ++n) {
            textfile::WriteLines(Path("poz.txt"), versions[n % 2]);
            report("w");
        }
        return 1;
    };
    const auto span = testsupport::RoundSpan(rewriting);
    ASSERT_GT(span.count(), 0) << "the child did not rewrite the file";
    // Beside it: a rewrite of the file still writing aside, a file aside left by a rewrite of another
    // file, and files of names like theirs: the rewrites remove none of them.
    std::string writing, another;
    const int held = runtime::CreateAside(Path("poz.txt"), writing);
    ASSERT_GE(held, 0);
    ::close(runtime::CreateAside(Path("lz.txt"), another));
    const auto nameOf = [](const std::string &path) { return path.substr(path.rfind('/') + 1); };
    const std::vector<std::string> kept = {"poz.txt", nameOf(writing), nameOf(another), "poz.txt.backup",
                                           ".print-abcdef", nameOf(writing).substr(0, 24) + "abcdefg"};
    for (size_t n = 3; n < kept.size(); ++n) Write(kept[n], "x");
    constexpr int kKills = 12;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        testsupport::ForkedChild child(rewriting);
        ASSERT_EQ(child.Next(), 'w');
        child.KillAfter(span * kill / kKills);
        ASSERT_TRUE(child.Killed());
        const std::vector<std::string> lines = textfile::ReadLines(Path("poz.txt"), 4 << 20);
        EXPECT_TRUE(lines == versions[0] || lines == versions[1]) << lines.size();
        // At most the file aside of the killed rewrite is left: each rewrite removes those before it.
        EXPECT_LE(Names().size(), kept.size() + 1);
    }
    textfile::WriteLines(Path("poz.txt"), versions[0]);
    EXPECT_THAT(Names(), testing::UnorderedElementsAreArray(kept));
    ::close(held);
}

}  // namespace
