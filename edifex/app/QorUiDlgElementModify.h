// QorUiDlgElementModify.h - what the modify dialogs of the building elements
// share: a value typed or given at the command line that is the one shown
// leaves the dialog as it was; every changed value is written on its own, and
// those refused again while another goes in; and the keyword loop of the
// prompt beside such a dialog.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "KyErrorStatus.h"
#include "QorEditBoxDist.h"
#include "QorKeywordArray.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptModify.h"

/// One value a modify dialog writes into an element; `name` says which in a
/// refusal. A setter answering eNotApplicable finds nothing of the kind in
/// that element: that is no refusal.
template <class Element> struct QorElementChange {
  std::string name;
  std::function<Kymo::ErrorStatus(Element&)> set;
};

/// Sets each value on its own, and those refused again while another one
/// goes in: a value bounded by another may fit once that one changed. The
/// names of the values the element refused.
template <class Element>
std::vector<std::string> qorApplyElementChanges(Element& element,
                                                std::vector<QorElementChange<Element>> changes)
{
  std::vector<Kymo::ErrorStatus> status(changes.size(), Kymo::eOk);
  for (bool wentIn = true; wentIn;) {
    wentIn = false;
    for (std::size_t i = 0; i < changes.size(); ++i)
      if (changes[i].set && (status[i] = changes[i].set(element)) == Kymo::eOk) {
        changes[i].set = nullptr;
        wentIn = true;
      }
  }
  std::vector<std::string> refused;
  for (std::size_t i = 0; i < changes.size(); ++i)
    if (changes[i].set && status[i] != Kymo::eNotApplicable)
      refused.push_back(changes[i].name);
  return refused;
}

/// The box's value, when the user changed it, as a change named by its label.
template <class Element, class Setter>
void qorAddBoxChange(std::vector<QorElementChange<Element>>& changes, const QorEditBoxDist& box,
                     Setter set)
{
  if (box.isValueChanged())
    changes.push_back({box.label, [set = std::move(set), value = box.value()](Element& to) {
                         return set(to, value);
                       }});
}

/// The names joined by commas, for a refusal.
std::string qorJoinNames(const std::vector<std::string>& names);

class QorStrObjIdList;
/// Adds the "*VARIES*" entry (without an id) to a style list, or removes it,
/// by whether the styles vary.
void qorShowVariesEntry(QorStrObjIdList& list, bool varies);

class QorUiDlgElementModify : public QorUiDlgObjModify {
public:
  QorUiDlgElementModify(QorAppKpx* application, UINT templateId, const KyDbObjectIdArray& ids);
  ~QorUiDlgElementModify() override;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// OK keeps the dialog, hidden, for the prompt to apply it; the prompt closes it.
  void OnOK() override;

  /// Asks the box's value at the command line; a value that differs from
  /// the one shown marks the dialog changed (`refreshViewer`: and redraws the
  /// viewer). `wholeNumbers` compares the whole-number parts only; `margin`,
  /// when given, is how far a value may move and still count as the same
  /// (else the point tolerance).
  void promptBox(QorEditBoxDist& box, bool refreshViewer, bool wholeNumbers = false,
                 std::optional<double> margin = std::nullopt);
  /// Gone with the dialog: false once it is deleted.
  std::shared_ptr<const bool> aliveHandle() const { return mAlive; }

  /// Whether two lengths differ by the point tolerance or more.
  static bool differs(double a, double b);
  /// A box value as the box's loader: the first sets it, a later one that
  /// differs by the point tolerance or more makes it vary.
  static void loadValue(QorEditBoxDist& box, double value, bool first);

protected:
  /// Enables or disables a control.
  void enableItem(int id, bool on);
  /// A message to a control of the dialog.
  LRESULT itemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  /// Adds a line to a combo box of the dialog.
  void addComboText(int id, const std::string& text);
  /// Typing in the box marks the dialog modified, until the value committed
  /// turns out to be the one shown (see committedChange).
  void watchTyping(int id, QorEditBoxDist& box);
  /// After a box's value was committed (its message), given whether it
  /// differs from the one last seen: whether it is a change. A value typed
  /// over "*VARIES*" is; any other equal one puts the dialog and the box back
  /// as they were before the typing.
  bool committedChange(bool differs);

private:
  /// A box and the dialog as they were before a value was given in it.
  struct BoxBefore {
    QorEditBoxDist* box;
    double value;
    bool varied, valueChanged, modified;
  };
  BoxBefore before(QorEditBoxDist& box) const;
  void putBack(const BoxBefore& was);
  /// A watched box's notification: typing begins, or the box is left.
  void onBoxNotified(int id, WORD code);

  std::vector<std::pair<int, QorEditBoxDist*>> mWatched;
  /// Before the typing in a box began; none while nothing is typed.
  std::optional<BoxBefore> mTyping;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// A keyword of a modify prompt: its global name, the texts of its local name
/// and its description, and whether the question lists it.
struct QorModifyKeyword {
  const char* global;
  unsigned local, text;
  bool listed = true;
};

/// The command line beside a modeless modify dialog: Enter applies (3), a
/// cancel discards (0), "DBOX" takes the dialog's button; the other keywords
/// are the derived prompt's. The prompt owns the dialog until it has a window.
class QorUiPromptDialogModify : public QorUiPromptModify {
public:
  QorUiPromptDialogModify(QorUiDlgObjModify* dialog, std::shared_ptr<const bool> alive,
                          bool showDialog);
  ~QorUiPromptDialogModify() override;

  QorUiDlgObjModify* dialog() override { return shownDialog(); }
  int prompt() override;

protected:
  /// Null once the dialog is gone.
  QorUiDlgObjModify* shownDialog() const { return *mAlive ? mDialog : nullptr; }
  /// The keywords' states before each question.
  virtual void updateKeywords() {}
  /// The question, with the listed choices.
  virtual std::string promptText(const std::string& choices) const = 0;
  /// Runs the keyword at the index (never 0, "DBOX").
  virtual void runKeyword(int index) = 0;
  /// Adds the keywords in order, after "DBOX".
  void addKeywords(std::span<const QorModifyKeyword> keywords);
  QorKeywordArray mKeywords;

private:
  QorUiDlgObjModify* mDialog;
  std::shared_ptr<const bool> mAlive;
  std::shared_ptr<const int> mApplyMode;
};

/// The prompt beside an element modify dialog.
class QorUiPromptElementModify : public QorUiPromptDialogModify {
public:
  QorUiPromptElementModify(QorUiDlgElementModify* dialog, bool showDialog);

  /// Null once the dialog is gone.
  QorUiDlgElementModify* elementDialog() const { return shownDialog() ? mElement : nullptr; }

private:
  QorUiDlgElementModify* mElement;
};

/// A module text with its marks ("%s", "%d") replaced by the arguments in order.
std::string qorElementModifyText(unsigned id, std::initializer_list<std::string> arguments);
