/*
 * Drives acceptance scenarios while answering modal boxes and the print dialog at random.
 * RunInParts sends a stored list of scenario steps in chunks, advancing the GUI clock to each
 * step's time first. DrawnAnswers swaps in its own responders for its lifetime and logs each drawn
 * answer through Count, and Take returns and clears that log.
 */
#include "tests/acceptance/history_boxes.h"

#include <QStringList>
#include <utility>

#include "platform/gui/timer.h"

namespace historyboxes {

namespace {

std::vector<std::string> &Answered() {
    static std::vector<std::string> answered;
    return answered;
}

}  // namespace

std::vector<Answer> AnswersOf(const TModalBox &box) {
    std::vector<Answer> answers;
    // The low four bits of the flags choose the button set, and any other set gets a single OK.
    switch (box.flags & 0x0F) {
        case MB_YESNO:
            answers = {{"Tak", IDYES}, {"Nie", IDNO}};
            break;
        case MB_OKCANCEL:
            answers = {{"OK", IDOK}, {"Anuluj", IDCANCEL}};
            break;
        default:
            answers = {{"OK", IDOK}};
            break;
    }
    // Esc and closing take the last button's result, so a yes/no box gets four answers, both
    // extras returning IDNO.
    const int escape = answers.size() == 1 ? answers[0].result : answers.back().result;
    answers.push_back({"Esc", escape});
    answers.push_back({"closing it", escape});
    return answers;
}

std::string NameOf(const QString &text) {
    // Keeps only the first four words after collapsing whitespace, so long messages log under a
    // short name.
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    return words.mid(0, 4).join(' ').toStdString();
}

void RunInParts::Begin(std::vector<d2xx::ScenarioStep> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    sentAt_ = 0;
}

void RunInParts::SendSome(std::uint32_t share, const Send &send) {
    const size_t left = steps_.size() - next_;
    // share % 101 is a percentage of the steps left, with at least one sent: 10 left and share 250
    // give 48%, so 4 steps.
    SendTo(next_ + std::max<size_t>(1, left * (share % 101) / 100), send);
}

void RunInParts::SendRest(const Send &send) {
    if (!UnderWay()) return;
    SendTo(steps_.size(), send);
    gui::AdvanceTime(1000);
}

void RunInParts::SendTo(size_t end, const Send &send) {
    for (; next_ < end && next_ < steps_.size(); ++next_) {
        const d2xx::ScenarioStep &step = steps_[next_];
        // The clock moves by the gap since the last sent step, keeping the steps' relative timing.
        gui::AdvanceTime(static_cast<int64_t>(step.at - sentAt_));
        sentAt_ = step.at;
        send(step);
    }
}

DrawnAnswers::DrawnAnswers(std::mt19937 &random, std::function<void()> whileUp)
    : random_(random),
      whileUp_(std::move(whileUp)),
      boxBefore_(Application->ModalBoxResponder),
      printBefore_(Application->PrintDialogResponder) {
    // The lambda captures this, so the object must live while installed, and the destructor
    // restores the previous responders.
    Application->ModalBoxResponder = [this](const TModalBox &box) {
        MaybeWhileUp();
        const std::vector<Answer> answers = AnswersOf(box);
        const Answer &answer = answers[random_() % answers.size()];
        if (boxBefore_) boxBefore_(box);  // the fixture's record of the boxes shown
        Count(NameOf(box.text), answer.name);
        return answer.result;
    };
    Application->PrintDialogResponder = [this]() -> std::optional<TPrintDialogAnswer> {
        MaybeWhileUp();
        // Printing to the file offered is drawn as often as the two ways of cancelling together.
        const char *const answers[] = {"DRUKUJ", "Anuluj", "Esc"};
        const std::uint32_t drawn = random_() % 4;
        // Draws 0 and 1 map to printing, 2 and 3 to the two cancels.
        const std::uint32_t answer = drawn < 2 ? 0 : drawn - 1;
        Count(kPrintDialog, answers[answer]);
        if (answer != 0 || !printBefore_) return std::nullopt;
        return printBefore_();
    };
}

DrawnAnswers::~DrawnAnswers() {
    Application->ModalBoxResponder = boxBefore_;
    Application->PrintDialogResponder = printBefore_;
}

void DrawnAnswers::MaybeWhileUp() {
    // Runs whileUp_ on about one call in three, and answering_ blocks reentry if whileUp_ itself
    // raises a box.
    if (answering_ || !whileUp_ || random_() % 3 != 0) return;
    answering_ = true;
    whileUp_();
    answering_ = false;
}

void Count(const std::string &box, const std::string &answer) {
    Answered().push_back("box: " + box + " | " + answer);
}

std::vector<std::string> Take() {
    return std::exchange(Answered(), {});
}

}  // namespace historyboxes
