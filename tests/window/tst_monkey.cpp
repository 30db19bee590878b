// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded monkey on one window: thousands of random characters, keys and clicks, with what a
// user relies on checked after every one of them. MONKEY_SEED replays a run and MONKEY_ACTIONS
// sets its length; a failure names the seed, the action and the actions that led up to it.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "expected_messages.h"
#include "form_driver.h"
#include "numeric/numeric_text.h"
#include "solver/involute.h"
#include "solver/solver_host.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20260517;
constexpr int kDefaultActions = 3000;
constexpr std::size_t kHistoryLength = 20;
constexpr int kEndingRuns = 6;
constexpr int kEndingRunActions = 40;

// The controls that can take the focus, in tab order.
enum class Target { Text1, Text2, Command1, Command2, Command3 };
constexpr std::array<const char*, 5> kTargetNames = {"Text1", "Text2", "Command1", "Command2",
                                                     "Command3"};

const char* Name(Target target) { return kTargetNames.at(static_cast<std::size_t>(target)); }

std::optional<Target> TargetNamed(const QString& name) {
  for (std::size_t i = 0; i < kTargetNames.size(); ++i) {
    if (name == QLatin1String(kTargetNames.at(i))) {
      return static_cast<Target>(i);
    }
  }
  return std::nullopt;
}

bool IsButton(Target target) { return target >= Target::Command1; }

Target Neighbour(Target target, bool forward) {
  const auto count = static_cast<int>(kTargetNames.size());
  const int step = forward ? 1 : count - 1;
  return static_cast<Target>((static_cast<int>(target) + step) % count);
}

// The solve the window should show for an input, worked out without any window.
class NullHost final : public solver::SolverHost {
 public:
  void PumpEvents() override {}
  void RefuseOutOfRange(std::string_view /*message*/) override { refused_ = true; }
  [[nodiscard]] bool Refused() const { return refused_; }

 private:
  bool refused_ = false;
};

struct Solve {
  bool numeric = false;
  bool refused = false;
  QString shown;
};

Solve SolveFor(const QString& input) {
  const std::string text = input.toStdString();
  NullHost host;
  const double degrees = solver::InverseInvolute(numeric::TextToNumber(text), host);
  return {numeric::IsNumericText(text), host.Refused(),
          QString::fromStdString(numeric::NumberToText(degrees))};
}

// --- Actions ------------------------------------------------------------------------------

enum class Kind { Type, Key, Click, Input };

struct Action {
  Kind kind = Kind::Key;
  QString text;  // Type: one character; Input: the whole new input
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  Target target = Target::Text1;  // Click
  QPoint at;                      // Click: where, inside the target
};

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString Describe(const Action& action) {
  switch (action.kind) {
    case Kind::Type:
      return QStringLiteral("type '%1'%2")
          .arg(action.text, action.text.front().unicode() < 0x80
                                ? QString()
                                : QStringLiteral(" (input method)"));
    case Kind::Key:
      return QStringLiteral("key %1").arg(
          QKeySequence(QKeyCombination(action.modifiers, action.key)).toString());
    case Kind::Click:
      return QStringLiteral("click %1 at %2,%3")
          .arg(QLatin1String(Name(action.target)))
          .arg(action.at.x())
          .arg(action.at.y());
    case Kind::Input:
      return QStringLiteral("input %1").arg(Quoted(action.text));
  }
  return {};
}

// Random draws by plain modulo: the distributions of <random> differ between standard
// libraries, and a seed must replay the same run everywhere.
std::size_t Pick(std::mt19937_64& random, std::size_t count) {
  return static_cast<std::size_t>(random() % count);
}

template <typename T, std::size_t N>
const T& PickFrom(std::mt19937_64& random, const std::array<T, N>& items) {
  return items.at(Pick(random, N));
}

// Whole inputs at the edges of what the window accepts.
std::array<QString, 12> InterestingInputs() {
  return {QStringLiteral("0"),          QStringLiteral("-1"),
          QStringLiteral("1E-12"),      QStringLiteral("1e-2"),
          QStringLiteral("572956.22"),  QStringLiteral("572956.23"),
          QStringLiteral("1e400"),      QString(),
          QStringLiteral("1..2"),       QStringLiteral("0.02734"),
          QStringLiteral("0.00000001"), QStringLiteral("０．０２７３４")};
}

QString DrawInput(std::mt19937_64& random) {
  const auto inputs = InterestingInputs();
  return inputs.at(Pick(random, inputs.size()));
}

constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::u16string_view kMarks = u".+-eE ,";
constexpr std::u16string_view kLetters = u"abcxzEXZ";
// Full-width forms and the ideographic space, as an input method commits them.
constexpr std::u16string_view kWide = u"０１２３４５６７８９．－＋ｅ\u3000";

QChar DrawCharacter(std::mt19937_64& random) {
  const std::size_t roll = Pick(random, 100);
  const std::u16string_view pool = roll < 50   ? kDigits
                                   : roll < 72 ? kMarks
                                   : roll < 82 ? kLetters
                                               : kWide;
  return QChar(pool.at(Pick(random, pool.size())));
}

// Actions that keep the focus where it is (in the input box they edit it).
Action DrawEdit(std::mt19937_64& random) {
  static constexpr std::array kEditKeys = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,
                                           Qt::Key_End,       Qt::Key_Left,   Qt::Key_Right};
  const std::size_t roll = Pick(random, 100);
  if (roll < 70) {
    return {.kind = Kind::Type, .text = QString(DrawCharacter(random))};
  }
  if (roll < 90) {
    return {.kind = Kind::Key, .key = PickFrom(random, kEditKeys)};
  }
  if (roll < 93) {
    return {.kind = Kind::Key, .key = Qt::Key_Home, .modifiers = Qt::ShiftModifier};
  }
  return {.kind = Kind::Input, .text = DrawInput(random)};
}

// What an action makes the window do, given where the focus is. Exit takes the focus to the
// Exit button on the way; Cancel (Esc) presses it where the focus is.
enum class Effect {
  Edit,
  Calculate,
  About,
  Exit,
  Cancel,
  Next,
  Previous,
  EnterText1,
  EnterText2,
  Input
};

bool IsEnding(Effect effect) { return effect == Effect::Exit || effect == Effect::Cancel; }

Effect Press(Target button) {
  switch (button) {
    case Target::Command1:
      return Effect::Calculate;
    case Target::Command2:
      return Effect::Exit;
    case Target::Command3:
      return Effect::About;
    default:
      return Effect::Edit;
  }
}

Effect EffectOf(const Action& action, Target focus) {
  switch (action.kind) {
    case Kind::Type:
      return action.text == QLatin1String(" ") && IsButton(focus) ? Press(focus) : Effect::Edit;
    case Kind::Input:
      return Effect::Input;
    case Kind::Click:
      if (action.target == Target::Text1) {
        return Effect::EnterText1;
      }
      if (action.target == Target::Text2) {
        return Effect::EnterText2;
      }
      return Press(action.target);
    case Kind::Key:
      break;
  }
  if (action.modifiers.testFlag(Qt::AltModifier)) {
    return action.key == Qt::Key_C ? Effect::Calculate : Effect::Exit;
  }
  switch (action.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return IsButton(focus) ? Press(focus) : Effect::Calculate;
    case Qt::Key_Escape:
      return Effect::Cancel;
    case Qt::Key_Space:
      return IsButton(focus) ? Press(focus) : Effect::Edit;
    case Qt::Key_Tab:
      return Effect::Next;
    case Qt::Key_Backtab:
      return Effect::Previous;
    // Arrows on a button move the focus as Tab does.
    case Qt::Key_Left:
      return IsButton(focus) ? Effect::Previous : Effect::Edit;
    case Qt::Key_Right:
      return IsButton(focus) ? Effect::Next : Effect::Edit;
    default:
      return Effect::Edit;
  }
}

QPoint InsideOf(std::mt19937_64& random, const QWidget& widget) {
  const auto x = Pick(random, static_cast<std::size_t>(std::max(1, widget.width() - 2)));
  const auto y = Pick(random, static_cast<std::size_t>(std::max(1, widget.height() - 2)));
  return {1 + static_cast<int>(x), 1 + static_cast<int>(y)};
}

Action DrawClick(std::mt19937_64& random, const FormDriver& driver, Target target) {
  const QWidget* widget = driver.Window()->findChild<QWidget*>(QLatin1String(Name(target)));
  return {.kind = Kind::Click, .target = target, .at = InsideOf(random, *widget)};
}

// Any action but the ones that end the program (those come last, in a child process).
Action DrawAction(std::mt19937_64& random, const FormDriver& driver, Target focus) {
  while (true) {
    const std::size_t roll = Pick(random, 100);
    Action action;
    if (roll < 50) {
      action = DrawEdit(random);
    } else if (roll < 58) {
      action = {.kind = Kind::Key,
                .key = Pick(random, 4) == 0 ? Qt::Key_Enter : Qt::Key_Return,
                .modifiers = Qt::NoModifier};
      if (action.key == Qt::Key_Enter) {
        action.modifiers = Qt::KeypadModifier;
      }
    } else if (roll < 64) {
      action = {.kind = Kind::Key, .key = Qt::Key_Tab};
    } else if (roll < 70) {
      action = {.kind = Kind::Key, .key = Qt::Key_Backtab, .modifiers = Qt::ShiftModifier};
    } else if (roll < 74) {
      action = {.kind = Kind::Key, .key = Qt::Key_C, .modifiers = Qt::AltModifier};
    } else if (roll < 78) {
      action = {.kind = Kind::Key, .key = Qt::Key_Space};
    } else if (roll < 83) {
      action = DrawClick(random, driver, Target::Command1);
    } else if (roll < 86) {
      action = DrawClick(random, driver, Target::Command3);
    } else if (roll < 92) {
      action = DrawClick(random, driver, Target::Text1);
    } else if (roll < 96) {
      action = DrawClick(random, driver, Target::Text2);
    } else {
      action = {.kind = Kind::Input, .text = DrawInput(random)};
    }
    if (!IsEnding(EffectOf(action, focus))) {
      return action;
    }
  }
}

void TypeCharacter(const FormDriver& driver, QChar character) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) {
    target = driver.Window();
  }
  if (character.unicode() < 0x80) {
    QTest::keyClick(target, character.toLatin1());
  } else if (target->testAttribute(Qt::WA_InputMethodEnabled)) {
    // Input methods serve only widgets that take text, like the fixture's typing.
    QInputMethodEvent commit;
    commit.setCommitString(QString(character));
    QApplication::sendEvent(target, &commit);
  }
}

void Apply(FormDriver& driver, const Action& action) {
  switch (action.kind) {
    case Kind::Type:
      TypeCharacter(driver, action.text.front());
      driver.Settle();
      break;
    case Kind::Key:
      driver.Key(action.key, action.modifiers);
      break;
    case Kind::Click:
      QTest::mouseClick(driver.Window()->findChild<QWidget*>(QLatin1String(Name(action.target))),
                        Qt::LeftButton, Qt::NoModifier, action.at);
      driver.Settle();
      break;
    case Kind::Input:
      driver.TypeInto("Text1", action.text);
      break;
  }
}

// --- What the user should see -------------------------------------------------------------

struct Snapshot {
  std::optional<Target> focus;
  QString text1;
  QString text2;
};

Snapshot Take(const FormDriver& driver) {
  return {TargetNamed(driver.FocusName()), driver.Edit("Text1")->text(),
          driver.Edit("Text2")->text()};
}

enum class Result { Kept, Cleared, Shown };

struct Expected {
  QList<SeenMessage> messages;
  Target focus = Target::Text1;
  bool input_selected = false;  // Text1 holds the focus with its whole text selected
  Result result = Result::Kept;
  bool input_kept = true;  // the action leaves the text of Text1 alone
};

Expected Predict(Effect effect, Target focus, const Solve& solve) {
  const bool leaves_input =
      focus == Target::Text1 &&
      (effect == Effect::Calculate || effect == Effect::About || effect == Effect::Exit ||
       effect == Effect::Next || effect == Effect::Previous || effect == Effect::EnterText2);
  if (leaves_input && !solve.numeric) {
    return {.messages = {NotNumericWarning()}, .focus = Target::Text1, .input_selected = true};
  }
  switch (effect) {
    case Effect::Edit:
      return {.focus = focus, .input_kept = false};
    case Effect::Input:
      return {.focus = Target::Text1, .input_kept = false};
    case Effect::Calculate:
      if (solve.refused) {
        return {.messages = {RangeWarning()},
                .focus = Target::Text1,
                .input_selected = true,
                .result = Result::Cleared};
      }
      return {.focus = Target::Command1, .result = Result::Shown};
    case Effect::About:
      return {.messages = {AboutBox()}, .focus = Target::Text1, .input_selected = true};
    case Effect::Next:
    case Effect::Previous: {
      const Target next = Neighbour(focus, effect == Effect::Next);
      return {.focus = next, .input_selected = next == Target::Text1};
    }
    case Effect::EnterText1:
      return {.focus = Target::Text1, .input_selected = focus != Target::Text1};
    case Effect::EnterText2:
      return {.focus = Target::Text2};
    case Effect::Exit:
    case Effect::Cancel:
      break;  // the program ends
  }
  return {};
}

bool IsSpecified(const SeenMessage& message) {
  return message == NotNumericWarning() || message == RangeWarning() || message == AboutBox();
}

bool WhollySelected(const QLineEdit& edit) {
  return edit.selectedText() == edit.text() &&
         (edit.text().isEmpty() || edit.selectionStart() == 0);
}

// Everything that is wrong after one action; empty when all is well.
QStringList Check(const FormDriver& driver, const Action& action, const Snapshot& before,
                  const QList<SeenMessage>& seen, bool input_changed) {
  QStringList problems;
  const QWidget* window = driver.Window();
  if (window == nullptr || !window->isVisible()) {
    problems << QStringLiteral("the window is gone or hidden");
    return problems;
  }
  if (QApplication::activeModalWidget() != nullptr) {
    problems << QStringLiteral("a modal window is still open");
  }
  const QLineEdit& input = *driver.Edit("Text1");
  const QLineEdit& result = *driver.Edit("Text2");
  const Snapshot after = Take(driver);

  // What holds after any action.
  for (const SeenMessage& message : seen) {
    if (!IsSpecified(message)) {
      problems << QStringLiteral("unexpected message box ") + ::Describe({message});
    }
  }
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || !window->isAncestorOf(focus)) {
    problems << QStringLiteral("the focus is outside the window: ") + driver.FocusName();
  }
  const bool warned = std::any_of(seen.begin(), seen.end(), [](const SeenMessage& m) {
    return m.icon == QMessageBox::Warning;
  });
  if (warned && (after.focus != Target::Text1 || !WhollySelected(input))) {
    problems << QStringLiteral("after a warning the focus is on %1 with %2 selected in Text1")
                    .arg(driver.FocusName(), Quoted(input.selectedText()));
  }
  const Solve now = SolveFor(after.text1);
  if (!after.text2.isEmpty() && (now.refused || after.text2 != now.shown)) {
    problems << QStringLiteral("Text2 shows %1 for the input %2, expected %3")
                    .arg(Quoted(after.text2), Quoted(after.text1),
                         now.refused ? QStringLiteral("nothing") : Quoted(now.shown));
  }

  // What this action in particular should have done.
  const Target from = before.focus.value_or(Target::Text1);
  const Effect effect = EffectOf(action, from);
  const Expected expected = Predict(effect, from, SolveFor(before.text1));
  if (seen != expected.messages) {
    problems << QStringLiteral("messages %1, expected %2")
                    .arg(::Describe(seen), ::Describe(expected.messages));
  }
  if (after.focus != expected.focus) {
    problems << QStringLiteral("the focus is on %1, expected %2")
                    .arg(driver.FocusName(), QLatin1String(Name(expected.focus)));
  }
  if (expected.input_selected && !WhollySelected(input)) {
    problems << QStringLiteral("Text1 has %1 selected of %2")
                    .arg(Quoted(input.selectedText()), Quoted(after.text1));
  }
  if (expected.input_kept && after.text1 != before.text1) {
    problems << QStringLiteral("Text1 changed from %1 to %2")
                    .arg(Quoted(before.text1), Quoted(after.text1));
  }
  if (action.kind == Kind::Input && after.text1 != action.text) {
    problems << QStringLiteral("Text1 holds %1 after typing it in full").arg(Quoted(after.text1));
  }
  QString wanted = before.text2;
  if (expected.result == Result::Cleared || input_changed) {
    wanted.clear();
  } else if (expected.result == Result::Shown) {
    wanted = SolveFor(after.text1).shown;
  }
  if (result.text() != wanted) {
    problems
        << QStringLiteral("Text2 shows %1, expected %2").arg(Quoted(result.text()), Quoted(wanted));
  }
  return problems;
}

std::uint64_t SeedFromEnvironment() {
  bool ok = false;
  const qulonglong seed = qEnvironmentVariable("MONKEY_SEED").toULongLong(&ok, 0);
  return ok ? seed : kDefaultSeed;
}

int ActionsFromEnvironment() {
  bool ok = false;
  const int count = qEnvironmentVariableIntValue("MONKEY_ACTIONS", &ok);
  return ok && count > 0 ? count : kDefaultActions;
}

QString Entry(int index, const Snapshot& before, const Action& action) {
  return QStringLiteral("#%1 [focus %2, Text1 %3] %4")
      .arg(index)
      .arg(before.focus ? QLatin1String(Name(*before.focus)) : QLatin1String("<none>"),
           Quoted(before.text1), Describe(action));
}

// run names the run so that it can be replayed.
QString Report(const QString& run, int index, const QStringList& problems,
               const std::deque<QString>& history) {
  QString report = QStringLiteral("%1, action #%2").arg(run).arg(index);
  for (const QString& problem : problems) {
    report += QStringLiteral("\n  - ") + problem;
  }
  report += QStringLiteral("\nlast %1 actions:").arg(history.size());
  for (const QString& entry : history) {
    report += QStringLiteral("\n  ") + entry;
  }
  return report;
}

// What a run went through, so that a run that never got anywhere shows.
struct Tally {
  int results = 0;
  int input_warnings = 0;
  int range_warnings = 0;
  int about_boxes = 0;

  void Count(const QList<SeenMessage>& seen, bool result_shown) {
    results += result_shown ? 1 : 0;
    for (const SeenMessage& message : seen) {
      input_warnings += message == NotNumericWarning() ? 1 : 0;
      range_warnings += message == RangeWarning() ? 1 : 0;
      about_boxes += message.icon == QMessageBox::Information ? 1 : 0;
    }
  }
};

enum class Boxes { Allowed, Avoided };

struct Outcome {
  QString failure;  // empty when every action kept every promise
  Tally tally;
  QList<Action> actions;  // as applied
  Snapshot last;
};

// Applies count random actions to the driver's window and checks what each one did. With
// Boxes::Avoided every action that would show a box is drawn again.
Outcome Run(FormDriver& driver, std::mt19937_64& random, const QString& run, int count,
            Boxes boxes) {
  Outcome outcome;
  int changes = 0;
  const auto counting = QObject::connect(driver.Edit("Text1"), &QLineEdit::textChanged, &driver,
                                         [&changes] { ++changes; });
  std::deque<QString> history;
  Snapshot before = Take(driver);
  if (before.focus != Target::Text1 || !WhollySelected(*driver.Edit("Text1"))) {
    outcome.failure = Report(
        run, 0, {QStringLiteral("the window did not start with its input selected")}, history);
  }
  driver.TakeMessages();
  for (int index = 0; index < count && outcome.failure.isEmpty();) {
    const Target focus = before.focus.value_or(Target::Text1);
    const Action action = DrawAction(random, driver, focus);
    if (boxes == Boxes::Avoided &&
        !Predict(EffectOf(action, focus), focus, SolveFor(before.text1)).messages.isEmpty()) {
      continue;
    }
    history.push_back(Entry(index, before, action));
    if (history.size() > kHistoryLength) {
      history.pop_front();
    }
    const int changes_before = changes;
    Apply(driver, action);
    outcome.actions << action;
    const QList<SeenMessage> seen = driver.TakeMessages();
    const QStringList problems = Check(driver, action, before, seen, changes != changes_before);
    if (!problems.isEmpty()) {
      outcome.failure = Report(run, index, problems, history);
    }
    const Snapshot after = Take(driver);
    outcome.tally.Count(seen, after.text2 != before.text2 && !after.text2.isEmpty());
    before = after;
    ++index;
  }
  QObject::disconnect(counting);
  outcome.last = before;
  return outcome;
}

// The last action of a run: Esc, Alt+X, a click on Exit, or Enter or Space on a focused Exit.
// One that would take the focus from a bad input brings a warning instead, so Esc stands in.
Action DrawEnding(std::mt19937_64& random, const FormDriver& driver, const Snapshot& state) {
  const Target focus = state.focus.value_or(Target::Text1);
  Action ending;
  switch (Pick(random, 4)) {
    case 0:
      ending = {.kind = Kind::Key, .key = Qt::Key_X, .modifiers = Qt::AltModifier};
      break;
    case 1:
      ending = DrawClick(random, driver, Target::Command2);
      break;
    case 2:
      ending = {.kind = Kind::Key,
                .key = focus == Target::Command2 ? Qt::Key_Space : Qt::Key_Escape};
      break;
    default:
      ending = {.kind = Kind::Key,
                .key = focus == Target::Command2 ? Qt::Key_Return : Qt::Key_Escape};
      break;
  }
  if (!Predict(EffectOf(ending, focus), focus, SolveFor(state.text1)).messages.isEmpty()) {
    ending = {.kind = Kind::Key, .key = Qt::Key_Escape};
  }
  return ending;
}

// The offscreen platform warns at every message box and every raise(). Thousands of those would
// bury a failure report and use up the test log's warning limit, which then hides the rest.
QtMessageHandler& ForwardedHandler() {
  static QtMessageHandler forwarded = nullptr;
  return forwarded;
}

void DropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support "))) {
    return;
  }
  if (ForwardedHandler() != nullptr) {
    ForwardedHandler()(type, context, text);
  }
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ForwardedHandler() = qInstallMessageHandler(DropPlatformNoise); }
  void cleanupTestCase() { qInstallMessageHandler(ForwardedHandler()); }

  void randomSequence() {
    const std::uint64_t seed = SeedFromEnvironment();
    const int count = ActionsFromEnvironment();
    std::mt19937_64 random(seed);
    FormDriver driver;
    const QString run = QStringLiteral("MONKEY_SEED=%1 MONKEY_ACTIONS=%2").arg(seed).arg(count);
    const Outcome outcome = Run(driver, random, run, count, Boxes::Allowed);
    if (!outcome.failure.isEmpty()) {
      QFAIL(qPrintable(outcome.failure));
    }
    const Tally& t = outcome.tally;
    qInfo(
        "monkey: %d actions, seed %llu: %d results, %d input warnings, %d range warnings, "
        "%d About boxes",
        count, static_cast<unsigned long long>(seed), t.results, t.input_warnings, t.range_warnings,
        t.about_boxes);
  }

  // Esc and Exit end the program from wherever a random run got to. The run is made here first,
  // leaving out the actions that would show a box (a box in the child counts as not ending),
  // then replayed in a child process with the ending as its last action.
  void endingAfterRandomRun() {
    const std::uint64_t seed = SeedFromEnvironment();
    std::mt19937_64 random(seed);
    for (int index = 0; index < kEndingRuns; ++index) {
      const QString run = QStringLiteral("MONKEY_SEED=%1, ending run %2").arg(seed).arg(index);
      Outcome outcome;
      Action ending;
      {
        // Gone before the fork, so that the child finds only its own window.
        FormDriver driver;
        outcome = Run(driver, random, run, kEndingRunActions, Boxes::Avoided);
        ending = DrawEnding(random, driver, outcome.last);
      }
      if (!outcome.failure.isEmpty()) {
        QFAIL(qPrintable(outcome.failure));
      }
      const QList<Action>& actions = outcome.actions;
      const bool ended = EndsProgram([&actions, &ending](FormDriver& driver) {
        for (const Action& action : actions) {
          Apply(driver, action);
        }
        Apply(driver, ending);
      });
      if (!ended) {
        QStringList described;
        for (const Action& action : actions) {
          described << Describe(action);
        }
        QFAIL(
            qPrintable(QStringLiteral("%1: %2 with the focus on %3 and Text1 %4 did not "
                                      "end the program; the actions before it: %5")
                           .arg(run, Describe(ending),
                                QLatin1String(Name(outcome.last.focus.value_or(Target::Text1))),
                                Quoted(outcome.last.text1), described.join(QStringLiteral(", ")))));
      }
    }
  }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
