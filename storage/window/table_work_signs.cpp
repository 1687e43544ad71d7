#include "storage/window/table_work_signs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/runtime/background_task.h"
#include "platform/tables/long_work.h"
#include "storage/table_upkeep.h"

namespace storage {
namespace {

const QString kUpkeepSign = QStringLiteral(" – porządkowanie plików zleceń, proszę czekać…");

// A sign added to the window's header line and its caption, and what they said before.
class WorkSign {
public:
    WorkSign(TForm1 &window, const QString &sign)
        : window_(window), header_(window.Panel5->Caption()), caption_(window.Caption()) {
        window.Panel5->SetCaption(header_ + sign);
        window.SetCaption(caption_ + sign);
    }
    void Remove() const {
        window_.Panel5->SetCaption(header_);
        window_.SetCaption(caption_);
    }

private:
    TForm1 &window_;
    QString header_, caption_;
};

}  // namespace

void StartUpkeepShown(TForm1 &window, const JobTables &tables) {
    const QPointer<QWidget> shown = window.Widget();
    const auto sign = std::make_shared<std::optional<WorkSign>>();
    const auto done = [shown, sign] {
        // On the window's thread, after the sign was put up there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shown, sign] {
                if (shown && *sign) (*sign)->Remove();
            },
            Qt::QueuedConnection);
    };
    if (StartTableUpkeep(tables, done)) sign->emplace(window, kUpkeepSign);
}

void ShowRebuildsInHeader(TForm1 &window) {
    const QPointer<QWidget> shown = window.Widget();
    tables::SetLongWorkRunner([&window, shown](const std::string &table, const std::function<void()> &work) {
        // Elsewhere than on the window's thread, or once the window is gone, the work runs at once.
        if (!shown || QThread::currentThread() != shown->thread()) return work();
        const WorkSign sign(window, QStringLiteral(" – odbudowa indeksów %1, proszę czekać…")
                                        .arg(QString::fromStdString(table)));
        shown->repaint();
        runtime::BackgroundTask<void> task([&work] { work(); });
        while (task.Running(std::chrono::milliseconds(100))) shown->repaint();
        sign.Remove();
        task.Get();
    });
}

}  // namespace storage
