#include "storage/window/table_work_signs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <chrono>

#include "platform/runtime/background_task.h"
#include "platform/tables/long_work.h"
#include "storage/table_upkeep.h"

namespace storage {
namespace {

const QString kUpkeepSign = QStringLiteral(" – porządkowanie plików zleceń, proszę czekać…");

// The sign of `window`'s caption while the work runs, and the caption before it.
class CaptionSign {
public:
    CaptionSign(TForm &window, const QString &sign) : window_(window), caption_(window.Caption()) {
        window.SetCaption(caption_ + sign);
    }
    ~CaptionSign() { window_.SetCaption(caption_); }
    CaptionSign(const CaptionSign &) = delete;
    CaptionSign &operator=(const CaptionSign &) = delete;

private:
    TForm &window_;
    const QString caption_;
};

}  // namespace

void StartUpkeepShown(TForm &window, const JobTables &tables) {
    const QString caption = window.Caption();
    const QPointer<QWidget> shown = window.Widget();
    const auto done = [&window, shown, caption] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&window, shown, caption] {
                if (shown) window.SetCaption(caption);
            },
            Qt::QueuedConnection);
    };
    if (StartTableUpkeep(tables, done)) window.SetCaption(caption + kUpkeepSign);
}

void ShowRebuildsInCaption(TForm &window) {
    const QPointer<QWidget> shown = window.Widget();
    tables::SetLongWorkRunner([&window, shown](const std::string &table, const std::function<void()> &work) {
        // Elsewhere than on the window's thread, or once the window is gone, the work runs at once.
        if (!shown || QThread::currentThread() != shown->thread()) return work();
        const CaptionSign sign(window, QStringLiteral(" – odbudowa indeksów tabeli %1, proszę czekać…")
                                           .arg(QString::fromStdString(table)));
        shown->repaint();
        runtime::BackgroundTask<void> task([&work] { work(); });
        while (task.Running(std::chrono::milliseconds(100))) shown->repaint();
        task.Get();
    });
}

}  // namespace storage
