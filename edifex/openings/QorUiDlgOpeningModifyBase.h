// QorUiDlgOpeningModifyBase.h - what the modify dialogs of doors, windows
// and plain openings share: the width, height and rise boxes, the vertical
// position given as the sill or the head height with its two option
// buttons, and the apply that writes only what the user changed, each value
// on its own, so that one an opening refuses leaves it the others.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "QorEditBoxDist.h"
#include "QorKeywordArray.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptModify.h"

class QorDbOpenFiller;
class QorDbOpeningBase;

/// Where an opening stands: its sill height above its wall's base (or the
/// Z of its location off a wall) and its anchor's vertical justification (2
/// the bottom at the offset, 0 the top).
struct QorOpeningElevation {
  double sill = 0.0;
  int justification = 2;
};
/// 0 and justification 2 for an opening without anchor.
QorOpeningElevation qorOpeningElevation(QorDbOpeningBase& opening);

/// One value a modify dialog writes into an opening; `name` says which in a
/// refusal. A setter answering eNotApplicable finds nothing of the kind in
/// that opening (a rise for a shape without one): that is no refusal.
struct QorOpeningChange {
  std::string name;
  std::function<Kymo::ErrorStatus(QorDbOpeningBase&)> set;
};
/// Sets each value on its own, and those refused again while another one
/// goes in: a value bounded by another (the leaf by the width, the rise by
/// the height and the shape) may fit once that one changed. The names of the
/// values the opening refused.
std::vector<std::string> qorApplyOpeningChanges(QorDbOpeningBase& opening,
                                                std::vector<QorOpeningChange> changes);

class QorUiDlgOpeningModifyBase : public QorUiDlgObjModify {
public:
  enum Control : int {
    kWidthBox = 2290,
    kHeightBox = 2123,
    kRiseBox = 2240,
    kVerticalBox = 2122,
    kHeadButton = 1265,
    kSillButton = 1266,
    kRiseLabel = 7035,
  };
  /// What a size box sends when its value was committed.
  static constexpr UINT kSizeChanged = 3024;

  /// Label texts of the width, height, rise and vertical boxes.
  struct Labels {
    unsigned width, height, rise, vertical;
  };
  QorUiDlgOpeningModifyBase(QorAppKpx* application, UINT templateId, const KyDbObjectIdArray& ids,
                            const Labels& labels, UINT verticalMessage);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// OK keeps the dialog, hidden, for the prompt to apply it; the prompt closes it.
  void OnOK() override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  int askAtOpening(int) override { return hasVaryingValues(true); }
  void drawInViewer(QorStreamKymo* stream) override;

  /// 1 when the selection differs in what the viewer would draw.
  virtual int hasVaryingValues(bool includeOpenPercent) const = 0;
  /// The rise and leaf boxes and the labels the shape shown uses.
  virtual void updateShapeControls() = 0;

  /// The vertical box shows the sill height (true) or the head height.
  void setMeasureSill(bool sill);
  bool measuresSill() const { return mMeasureSill; }
  /// Asks the box's value at the command line; a value that differs from
  /// the one shown marks the dialog changed (`refreshViewer`: and redraws the
  /// viewer). `wholeNumbers` compares the whole-number parts only.
  void promptBox(QorEditBoxDist& box, bool refreshViewer, bool wholeNumbers = false);
  /// Puts the sill (true) or the head height of the opening into the box as entered.
  void matchVertical(QorDbOpeningBase& opening, bool sill);

  QorEditBoxDist& widthBox() { return mWidth; }
  QorEditBoxDist& heightBox() { return mHeight; }
  QorEditBoxDist& riseBox() { return mRise; }
  const QorEditBoxDist& widthBox() const { return mWidth; }
  const QorEditBoxDist& heightBox() const { return mHeight; }
  const QorEditBoxDist& riseBox() const { return mRise; }
  QorEditBoxDist& verticalBox() { return mVertical; }
  /// Gone with the dialog: false once it is deleted.
  std::shared_ptr<const bool> aliveHandle() const { return mAlive; }
  ~QorUiDlgOpeningModifyBase() override;

protected:
  /// The opening the dialog edits, or null for an object of another kind.
  virtual QorDbOpeningBase* editedOpening(KyDbObject* object) const = 0;
  /// Loads the derived dialog's own values; `first` for the first opening.
  virtual void loadOwn(QorDbOpeningBase& opening, bool first) = 0;
  /// The derived dialog's changed values, to be written into the opening.
  virtual void changesOwn(std::vector<QorOpeningChange>& changes) const = 0;
  using BoxSetter = std::function<Kymo::ErrorStatus(QorDbOpeningBase&, double)>;
  /// The box's value, when the user changed it, as a change named by its label.
  static void addBoxChange(std::vector<QorOpeningChange>& changes, const QorEditBoxDist& box,
                           BoxSetter set);
  /// An opening of the edited kind made to the dialog's values, for the viewer.
  virtual std::unique_ptr<QorDbOpeningBase> makePreview() const = 0;
  /// The kind's own boxes changed (their messages); false for another message.
  virtual bool onOwnMessage(UINT message) { return message == 0; }
  /// Enables or disables a control.
  void enableItem(int id, bool on);
  /// A message to a control of the dialog.
  LRESULT itemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  /// Adds a line to a combo box of the dialog.
  void addComboText(int id, const std::string& text);
  /// Blank and disabled without, kind 3 with `on`.
  void enableSizeBox(QorEditBoxDist& box, int id, int labelId, bool on);
  /// A box value as the box's loader: the first sets it, a later one that
  /// differs by the point tolerance or more makes it vary.
  static void loadValue(QorEditBoxDist& box, double value, bool first);
  static bool differs(double a, double b);
  bool justificationVaries() const { return mJustificationVaries; }
  /// The first opening of a load; counts those loaded.
  bool firstLoaded();
  /// Typing in the box marks the dialog modified, until the value committed
  /// turns out to be the one shown (see committedChange).
  void watchTyping(int id, QorEditBoxDist& box);
  /// After a box's value was committed (its message), given whether it
  /// differs from the one last seen: whether it is a change. A value typed
  /// over "*VARIES*" is; any other equal one puts the dialog and the box back
  /// as they were before the typing.
  bool committedChange(bool differs);
  /// After a width, height or rise changed (their messages): remembers them and redraws.
  void onSizeChanged();
  /// What the kind adds when the sizes changed.
  virtual void onSizesChanged() {}
  bool mInitialised = false;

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
  void onVerticalChanged();
  void onMeasureClicked(bool sill);
  /// The head (sill false) or sill height every opening has; false when they differ.
  bool commonVertical(bool sill, double& value);
  void applyVertical(QorDbOpeningBase& opening) const;

  QorEditBoxDist mWidth, mHeight, mRise, mVertical;
  UINT mVerticalMessage;
  bool mMeasureSill = true;
  bool mJustificationVaries = false;
  int mJustification = 2;
  double mLastWidth = 0.0, mLastHeight = 0.0, mLastRise = 0.0, mLastVertical = 0.0;
  int mLoaded = 0;
  std::vector<std::pair<int, QorEditBoxDist*>> mWatched;
  /// Before the typing in a box began; none while nothing is typed.
  std::optional<BoxBefore> mTyping;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// The command line beside a door, window or opening modify dialog: Enter
/// applies (3), a cancel discards (0), "DBOX" takes the dialog's button.
class QorUiPromptOpeningModifyBase : public QorUiPromptModify {
public:
  QorUiPromptOpeningModifyBase(QorUiDlgOpeningModifyBase* dialog, bool showDialog);
  ~QorUiPromptOpeningModifyBase() override;

  QorUiDlgObjModify* dialog() override { return openingDialog(); }
  /// Null once the dialog is gone.
  QorUiDlgOpeningModifyBase* openingDialog() const { return *mAlive ? mDialog : nullptr; }
  int prompt() override;
  void onDialogAction() override { match(); }
  virtual void match() = 0;

protected:
  /// The keywords' states before each question.
  virtual void updateKeywords() = 0;
  /// The question, with the listed choices.
  virtual std::string promptText(const std::string& choices) const = 0;
  /// Runs the keyword at the index (never 0, "DBOX").
  virtual void runKeyword(int index) = 0;
  QorKeywordArray mKeywords;

private:
  QorUiDlgOpeningModifyBase* mDialog;
  std::shared_ptr<const bool> mAlive;
  std::shared_ptr<const int> mApplyMode;
};

/// A module text with its "%s" (or "%d") replaced by `argument`.
std::string qorOpeningModifyText(unsigned id, const std::string& argument);
/// A module text with its marks replaced by the arguments in order.
std::string qorOpeningModifyText(unsigned id, std::initializer_list<std::string> arguments);
