#pragma once
// The boxes a step of a generated history raises, answered as an officer may answer them: a
// question, notice or error box by any of its buttons, by Esc or by closing it; the print dialog by
// printing to the file it offers, "Anuluj" or Esc. Each answer is drawn, so that across seeds every
// box is answered every way. While a box is up the devices may first send the next part of a run,
// as they do while the officer reads the box.
#include <QString>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/d2xx/sim_scenario.h"
#include "platform/gui/application.h"

namespace historyboxes {

// One way to answer a message box, and what the program gets from it.
struct Answer {
    const char *name;
    int result;
};
// The ways a box can be answered: its buttons, then Esc and closing its window, which give what
// its escape button gives (the single button, else "Anuluj", else "Nie").
std::vector<Answer> AnswersOf(const TModalBox &box);
// A box as the counts name it: the first words of its text.
std::string NameOf(const QString &text);
inline constexpr const char *kPrintDialog = "the print dialog";
inline constexpr const char *kOpenDialog = "the open dialog of CZYTAJ PLIK";

// A run the devices send in parts: begun while a box is up, some of it sent then, and the rest
// after the step. `send` gives one step's bytes to its device.
class RunInParts {
public:
    using Send = std::function<void(const d2xx::ScenarioStep &step)>;
    bool UnderWay() const { return next_ < steps_.size(); }
    void Begin(std::vector<d2xx::ScenarioStep> steps);
    // Sends `share` percent of the steps not sent yet, one at least, each when its time comes.
    void SendSome(std::uint32_t share, const Send &send);
    void SendRest(const Send &send);

private:
    void SendTo(size_t end, const Send &send);
    std::vector<d2xx::ScenarioStep> steps_;
    size_t next_ = 0;
    std::uint64_t sentAt_ = 0;
};

// While it lives, every message box and print dialog is answered by a draw of `random`; the
// responders before it answer again after. Before an answer `whileUp` may be drawn to run (the
// devices' bytes), never inside a box that a box raised.
class DrawnAnswers {
public:
    DrawnAnswers(std::mt19937 &random, std::function<void()> whileUp);
    ~DrawnAnswers();
    DrawnAnswers(const DrawnAnswers &) = delete;
    DrawnAnswers &operator=(const DrawnAnswers &) = delete;

private:
    void MaybeWhileUp();
    std::mt19937 &random_;
    std::function<void()> whileUp_;
    TModalBoxResponder boxBefore_;
    TPrintDialogResponder printBefore_;
    bool answering_ = false;
};

// "box: NAME | ANSWER" for every box answered in this process since the last Take, in order: what
// scripts/generated_histories.sh counts.
void Count(const std::string &box, const std::string &answer);
std::vector<std::string> Take();

}  // namespace historyboxes
