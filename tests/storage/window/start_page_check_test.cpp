// The start's check of every page of the job files runs off the window's thread: the officer works in
// the window meanwhile, and damage the start goes on beside is told in one box when the check ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <future>

#include "storage/job_save.h"
#include "storage/page_check.h"
#include "tests/storage/damaged_record.h"
#include "tests/storage/job_tables_fixture.h"
#include "tests/storage/window/texts_window_fixture.h"

namespace {

class StartPageCheck : public TextsWindowTest {};

TEST_F(StartPageCheck, TheWindowAnswersWhileTheCheckRunsAndItsBoxComesWhenItEnds) {
    std::string name, path;
    int leaf = 0;
    {
        TForm1 &w = Start();
        const storage::JobRecord job = w.CollectJob();
        for (tables::TTable *table : w.JobTables()) table->Open();
        AppendJobsInOneWrite(TTable::Session(), w.JobTables(), 40, [&](int) { return job; });
        for (tables::TTable *table : w.JobTables()) table->Close();
        const tables::TTable &wynikiC = *w.JobTables()[storage::kWynikiC];
        leaf = DamageRecordPage(wynikiC, 2);
        name = wynikiC.TableName();
        path = wynikiC.Path();
    }
    ASSERT_GT(leaf, 0);
    form.reset();
    boxes.clear();

    // The check waits on its thread until the test lets it go on.
    std::promise<void> goOn;
    storage::SetPageCheckLatch([held = goOn.get_future().share()] { held.wait(); });
    struct Release {
        std::promise<void> &goOn;
        bool done = false;
        void operator()() {
            if (!std::exchange(done, true)) goOn.set_value();
            storage::SetPageCheckLatch(nullptr);
        }
        ~Release() { (*this)(); }
    } release{goOn};

    TForm1 &w = CreateWhileTheStartChecks();
    w.Show();
    ASSERT_TRUE(storage::PageCheckRunning());
    Command(w.Panel36);  // "CZYTAJ BD"
    EXPECT_TRUE(w.Panel38->Visible());
    Command(w.Panel149);  // "WYJDZ"
    Click(w.Edit21);
    TypeOver(w.Edit21, "SN-7");
    EXPECT_EQ(w.Edit21->Text(), "SN-7");
    EXPECT_TRUE(storage::PageCheckRunning());
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();

    release();
    while (storage::PageCheckRunning(std::chrono::milliseconds(10))) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              name + ": strona " + std::to_string(leaf) +
                  " pliku tabeli jest uszkodzona. Zlecenia, których strony są całe, można nadal wczytać, ale "
                  "kopia zapasowa przeniesie to uszkodzenie. Nic nie zostało zmienione. Plik: " +
                  path + ". Przywróć go z kopii zapasowej sprzed uszkodzenia.");
    EXPECT_EQ(w.Edit21->Text(), "SN-7");
}

}  // namespace
