// Printing on a spooler of the test's own: what the spooler says of a queue, a job it does not
// take, and where a job lands on a printer with an unprintable border.
#include "platform/gui/print_queue.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>

#include "platform/gui/application.h"
#include "platform/gui/print_dialog.h"
#include "platform/gui/printer.h"
#include "tests/platform/gui/pdf_ink.h"
#include "tests/platform/gui/private_cups.h"

namespace {

// The state, and the reason given in brackets: the spooler's words without their closing full stop,
// the reason a queue stopped or refuses jobs, and none of the library's system texts when the
// spooler does not answer, nor the spooler's words that only repeat the state.
TEST(PrintQueueState, SpoolerAnswers) {
    struct Case {
        int ipp;
        const char *text;
        bool accepting;
        int printerState;
        const char *message;
        TPrintQueueState::Status status;
        const char *detail;
    };
    const Case cases[] = {
        {IPP_STATUS_OK, "successful-ok", true, IPP_PSTATE_IDLE, "", TPrintQueueState::Ready, ""},
        {IPP_STATUS_OK, "successful-ok", true, IPP_PSTATE_PROCESSING, "printing", TPrintQueueState::Ready, ""},
        {IPP_STATUS_OK, "successful-ok", true, IPP_PSTATE_STOPPED, "paper jam", TPrintQueueState::Stopped,
         "paper jam"},
        {IPP_STATUS_OK, "successful-ok", false, IPP_PSTATE_IDLE, "Out of toner.", TPrintQueueState::NotAccepting,
         "Out of toner"},
        {IPP_STATUS_OK, "successful-ok", false, IPP_PSTATE_STOPPED, "", TPrintQueueState::NotAccepting, ""},
        // The spooler's words for a state without a reason, or for an error, only repeat the state.
        {IPP_STATUS_OK, "successful-ok", false, IPP_PSTATE_IDLE, "Rejecting Jobs", TPrintQueueState::NotAccepting,
         ""},
        {IPP_STATUS_OK, "successful-ok", true, IPP_PSTATE_STOPPED, "Paused", TPrintQueueState::Stopped, ""},
        {IPP_STATUS_ERROR_NOT_FOUND, "The printer or class does not exist.", true, 0, "", TPrintQueueState::Missing,
         ""},
        {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "Destination \"laser\" is not accepting jobs.", true, 0, "",
         TPrintQueueState::NotAccepting, ""},
        {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "Connection refused", true, 0, "", TPrintQueueState::Unreachable,
         ""},
        {IPP_STATUS_ERROR_INTERNAL, "Success", true, 0, "", TPrintQueueState::Unreachable, ""},
        {IPP_STATUS_ERROR_FORBIDDEN, "Forbidden..", true, 0, "", TPrintQueueState::Refused, "Forbidden"},
    };
    for (const Case &c : cases) {
        const TPrintQueueState state = gui::QueueStateOf(c.ipp, c.text, c.accepting, c.printerState, c.message);
        EXPECT_EQ(state.status, c.status) << std::hex << c.ipp << " " << c.accepting << " " << c.printerState;
        EXPECT_EQ(state.detail, c.detail) << std::hex << c.ipp;
    }
}

class SpoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::EnsureQtApplication();
        ASSERT_EQ(cups.Error(), "");
        // Common laser-printer borders: 18 pt at the sides, 36 pt at the top and bottom.
        cups.AddQueue("laser", 18, 36);
    }
    void TearDown() override {
        if (Printer()->Printing()) Printer()->Abort();
        Application->PrintDialogResponder = nullptr;
    }

    // A frame round the whole sheet, one page of each orientation.
    static void FrameEachSheet(TPrinter &printer) {
        printer.SetOrientation(poPortrait);
        printer.BeginDoc();
        for (TPrinterOrientation orientation : {poPortrait, poLandscape}) {
            if (orientation == poLandscape) {
                printer.SetOrientation(poLandscape);
                printer.NewPage();
            }
            TCanvas &canvas = *printer.Canvas();
            canvas.Pen().SetWidth(printer.PixelsPerInch() / 24);
            canvas.Brush().SetStyle(bsClear);
            canvas.Rectangle(0, 0, printer.PageWidth(), printer.PageHeight());
        }
        printer.EndDoc();
        printer.SetOrientation(poPortrait);
    }

    PrivateCups cups;
    QTemporaryDir dir;
};

// The sheet shrunk with its proportions onto the printable area, centred where room is left over:
// 559 x 770 pt in portrait (scale 770 / 842), the borders turned with a landscape page.
TEST_F(SpoolerTest, TheWholeSheetLiesInThePrinterArea_AlsoAfterAPrintToAFile) {
    TPrinter &printer = *Printer();
    Application->PrintDialogResponder = [this] { return std::optional<QString>(dir.filePath("file.pdf")); };
    ASSERT_TRUE(TPrintDialog().Execute());
    FrameEachSheet(printer);
    const PdfInk filed = InkOf(dir.filePath("file.pdf"), 1);
    EXPECT_LE(filed.ink.left(), 1) << "a file keeps the whole sheet";

    Application->PrintDialogResponder = [] { return TPrintDialogAnswer::Printer("laser"); };
    ASSERT_TRUE(TPrintDialog().Execute());
    FrameEachSheet(printer);
    const QStringList jobs = cups.Received("laser", 1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log();
    const double scaledWidth = 595.0 * 770 / 842;
    struct Expected {
        QSize page;
        double left, top, right, bottom;
    };
    const Expected expected[] = {
        {{595, 842}, 18 + (559 - scaledWidth) / 2, 36, 18 + (559 + scaledWidth) / 2, 806},
        {{842, 595}, 36, 18 + (559 - scaledWidth) / 2, 806, 18 + (559 + scaledWidth) / 2},
    };
    for (int page = 1; page <= 2; ++page) {
        const PdfInk ink = InkOf(jobs[0], page);
        const Expected &e = expected[page - 1];
        EXPECT_EQ(ink.page, e.page) << page;
        EXPECT_NEAR(ink.ink.left(), e.left, 1.5) << page;
        EXPECT_NEAR(ink.ink.top(), e.top, 1.5) << page;
        EXPECT_NEAR(ink.ink.right() + 1, e.right, 1.5) << page;
        EXPECT_NEAR(ink.ink.bottom() + 1, e.bottom, 1.5) << page;
    }
}

// The spooler asked when the job is sent: a queue that stops taking jobs, or a spooler gone, after
// the job began is reported when it ends, and nothing arrives.
TEST_F(SpoolerTest, AJobTheSpoolerDoesNotTakeIsReportedWhenSent) {
    struct Case {
        const char *what;
        std::function<void(PrivateCups &)> happen, undo;
        TPrintQueueState::Status status;
    };
    const Case cases[] = {
        {"queue refusing", [](PrivateCups &c) { c.Admin("cupsreject laser"); },
         [](PrivateCups &c) { c.Admin("cupsaccept laser"); }, TPrintQueueState::NotAccepting},
        {"spooler gone", [](PrivateCups &c) { c.Stop(); }, [](PrivateCups &) {}, TPrintQueueState::Unreachable},
    };
    TPrinter &printer = *Printer();
    for (const Case &c : cases) {
        printer.UseSystemPrinter("laser");
        printer.SetTitle("Kestrium-1");
        printer.BeginDoc();
        EXPECT_EQ(printer.QueueState().status, TPrintQueueState::Ready) << c.what;
        printer.Canvas()->TextOut(100, 100, "Kestrium");
        c.happen(cups);
        try {
            printer.EndDoc();
            ADD_FAILURE() << c.what << ": taken";
        } catch (const EPrintQueue &refused) {
            EXPECT_EQ(refused.State().status, c.status) << c.what << ": " << refused.what();
            EXPECT_EQ(refused.PrinterName(), "laser");
        }
        EXPECT_FALSE(printer.Printing()) << c.what;
        c.undo(cups);
    }
    EXPECT_TRUE(cups.Received("laser", 0).isEmpty());
}

// A spooler that takes the connection and never answers is told as one that does not answer,
// within a few seconds rather than the minute the spooler library waits by itself; no job is begun.
TEST_F(SpoolerTest, AHungSpoolerIsReportedAsNotAnsweringInBoundedTime) {
    TPrinter &printer = *Printer();
    printer.UseSystemPrinter("laser");
    cups.Hang();
    std::future<TPrintQueueState> asked = std::async(std::launch::async, [] { return gui::QueryPrintQueue("laser"); });
    // A bound no loaded machine reaches with a bounded query, and one the unbounded query passes.
    ASSERT_EQ(asked.wait_for(std::chrono::seconds(45)), std::future_status::ready);
    EXPECT_EQ(asked.get().status, TPrintQueueState::Unreachable);
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "begun";
    } catch (const EPrintQueue &refused) {
        EXPECT_EQ(refused.State().status, TPrintQueueState::Unreachable) << refused.what();
    }
    EXPECT_FALSE(printer.Printing());
}

}  // namespace
