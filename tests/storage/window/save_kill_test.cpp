// A station killed while the save command writes a job leaves the job whole or absent, never a
// part of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/shell_fixture.h"
#include "storage/job_layout.h"
#include "tests/support/forked_child.h"

namespace {

constexpr int kDictionaryRecords = 300;  // earlier jobs' entries, which the save walks inside its transaction

class WindowSaveKill : public ShellTest {
protected:
    // In a child: a window with many earlier dictionary entries, a job filled in and the save
    // screen open; it reports 'r', then presses "ZAPISZ".
    int SaveInChild(const testsupport::ChildReport &report) {
        TForm1 &w = Create();
        TTable &dictionary = *w.Table6;
        dictionary.Open();
        TTable::Session().StartTransaction({&dictionary.Table()});
        for (int n = 0; n < kDictionaryRecords; ++n) {
            dictionary.Append();
            for (int field = storage::kPersonField; field <= storage::kPositionField; ++field)
                dictionary.SetFieldText(field, QString("wpis %1.%2").arg(n).arg(field));
            dictionary.Post();
        }
        TTable::Session().Commit();
        dictionary.Close();
        w.Edit21->SetText("SN-kill");
        w.Memo8->SetText("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
        w.Memo9->SetText("g\r\nh\r\ni\r\nj\r\nk\r\nl\r\n");
        Press(w.Panel35);  // "ZAPISZ BD"
        report("r");
        Press(w.Panel151);  // "ZAPISZ"
        return 0;
    }

    int Records(TForm1 &w, int object) {
        TTable *table = w.TableObjects()[static_cast<size_t>(object - 1)];
        table->Open();
        const int count = table->RecordCount();
        table->Close();
        return count;
    }
};

TEST_F(WindowSaveKill, AKilledSaveLeavesTheJobWholeOrAbsent) {
    bool killedInside = false;
    for (int attempt = 0; attempt < 3 && !killedInside; ++attempt) {
        SCOPED_TRACE(attempt);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        testsupport::ForkedChild child([this](const testsupport::ChildReport &report) { return SaveInChild(report); });
        ASSERT_EQ(child.Next(), 'r');
        // Killed as soon as the save has begun writing the job table.
        while (!QFile::exists("GenData.db-journal") && !child.Ended()) {
        }
        child.Kill();
        killedInside = child.Killed() && QFile::exists("GenData.db-journal");

        TForm1 &w = Create();
        const int jobs = Records(w, 1);
        EXPECT_TRUE(jobs == 0 || jobs == 1) << jobs;
        EXPECT_TRUE(killedInside || jobs == 1);
        for (int object = 2; object <= 10; ++object)
            EXPECT_EQ(Records(w, object), object == 6 ? kDictionaryRecords + jobs : jobs) << "Table" << object;
        // The station goes on saving.
        Press(w.Panel35);
        Press(w.Panel151);
        for (int object = 1; object <= 10; ++object)
            EXPECT_EQ(Records(w, object), (object == 6 ? kDictionaryRecords : 0) + jobs + 1) << "Table" << object;
        form.reset();
        QDir::setCurrent(workDir.path());
    }
    EXPECT_TRUE(killedInside) << "no kill landed inside the save";
}

}  // namespace
