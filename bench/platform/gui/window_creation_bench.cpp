// Creating and showing a window of the main window's size (1,545 components, 24 screens of which
// 6 are shown) from its form resource, under the offscreen platform, against plain Qt 6 widgets of
// the same tree made in code and shown (the same panels, labels, edits with their change handler,
// clickable panels and stopped timers), in alternating batches timed in thread CPU (bench/support/
// interleaved.h: "ours_us", "peer_us", "ratio" = ours over the peer's). Our controls make their Qt
// widgets when first needed: showing the form makes those of the shown screens, and the program
// makes every other one soon after the first paint (setting the reading order asks each control
// for its widget). Argument "part":
//   0  the first part: ours creates and shows the form; the peer builds and shows the shown screens;
//   1  the whole: ours also makes every remaining widget; the peer builds and shows all 24 screens.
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

// The plain window with its first `screens` screens (six of them shown).
std::unique_ptr<QWidget> PlainQtWindow(int screens, int &changes, int &clicks) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("1545");
    window->resize(1800, 900);
    QLabel *root = Panel(window.get(), {0, 0, 1801, 905}, Qt::black, Qt::black);
    for (int s = 0; s < screens; ++s) {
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
    const bool whole = state.range(0) == 1;
    const int screens = whole ? 24 : 6;
    int changes = 0, clicks = 0;
    bench::Interleaved<bench::ThreadCpuClock>(
        state, 1,
        [whole] {
            auto window = CreateForm<TBigWindow>();
            window->Show();
            if (whole)
                for (int i = 0; i < window->ComponentCount(); ++i)
                    if (const auto *control = dynamic_cast<const TControl *>(window->Components(i)))
                        benchmark::DoNotOptimize(control->Widget());
            benchmark::DoNotOptimize(window.get());
        },
        [&] {
            auto window = PlainQtWindow(screens, changes, clicks);
            window->show();
            benchmark::DoNotOptimize(window.get());
        });
}

}  // namespace

BENCHMARK(BM_CreateAndShowMainWindowSizedForm)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::Spread);
