// Creating and showing a window of the main window's size (1,545 components) from its form
// resource, under the offscreen platform, against plain Qt 6 widgets of the same tree made in code
// and shown (the same panels, labels, edits with their change handler, clickable panels and
// stopped timers), in alternating batches (bench/support/interleaved.h: "ours_us", "peer_us",
// "ratio" = ours over the peer's). Both are shown because our controls make their Qt widgets when
// first needed, where the plain tree makes them at once.
#include <benchmark/benchmark.h>

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <memory>

#include "bench/support/interleaved.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "tests/platform/gui/big_window.h"

namespace {

// A panel of the given colours; `caption` centred on it when not empty.
QLabel *Panel(QWidget *parent, QRect bounds, QColor back, QColor text, const QString &caption = {}) {
    auto *panel = new QLabel(caption, parent);
    panel->setGeometry(bounds);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    panel->setPalette(palette);
    return panel;
}

// A clickable panel: the click counted as the form's handler counts it.
class ClickPanel : public QLabel {
public:
    ClickPanel(QWidget *parent, int &clicks) : QLabel("+", parent), clicks_(clicks) {}

protected:
    void mousePressEvent(QMouseEvent *) override { ++clicks_; }

private:
    int &clicks_;
};

std::unique_ptr<QWidget> PlainQtWindow(int &changes, int &clicks) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("1545");
    window->resize(1800, 900);
    QLabel *root = Panel(window.get(), {0, 0, 1801, 905}, Qt::black, Qt::black);
    for (int s = 0; s < 24; ++s) {
        QLabel *screen = Panel(root, {(s % 6) * 300, (s / 6) * 225, 298, 223}, Qt::black, Qt::white);
        screen->setVisible(s < 6);
        for (int r = 0; r < 20; ++r) {
            auto *label = new QLabel(QString("Pkt.%1").arg(r + 1), screen);
            label->move(4, 4 + r * 10);
            label->adjustSize();
            auto *edit = new QLineEdit("---", screen);
            edit->setGeometry(60, 4 + r * 10, 80, 10);
            edit->setMaxLength(3);
            QObject::connect(edit, &QLineEdit::textChanged, [&changes] { ++changes; });
        }
        for (int k = 0; k < 23; ++k) {
            auto *panel = new ClickPanel(screen, clicks);
            panel->setGeometry(150 + (k % 6) * 24, 4 + (k / 6) * 24, 22, 22);
            panel->setAlignment(Qt::AlignCenter);
            panel->setAutoFillBackground(true);
        }
    }
    for (int t = 1; t <= 8; ++t) (new QTimer(window.get()))->setInterval(t * 10);
    return window;
}

void BM_CreateAndShowMainWindowSizedForm(benchmark::State &state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gui::EnsureQtApplication();
    int changes = 0, clicks = 0;
    bench::Interleaved(
        state, 1,
        [] {
            auto window = CreateForm<TBigWindow>();
            window->Show();
            benchmark::DoNotOptimize(window.get());
        },
        [&] {
            auto window = PlainQtWindow(changes, clicks);
            window->show();
            benchmark::DoNotOptimize(window.get());
        });
}

}  // namespace

BENCHMARK(BM_CreateAndShowMainWindowSizedForm)->UseManualTime()->Unit(benchmark::kMillisecond);
