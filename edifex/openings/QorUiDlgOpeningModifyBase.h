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
#include "QorUiDlgElementModify.h"

class QorDbGeo;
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
/// The same for any element anchored as an opening is (a window assembly),
/// given its height.
QorOpeningElevation qorElevationOf(QorDbGeo& element, double height);
/// Places the element of that height at `value`, its sill height (`sill`)
/// or its head height: a wall anchor takes it as its offset from the wall's
/// base, justified by the bottom or the top; off a wall it becomes the Z of
/// the location. An anchor that can't be written leaves it where it was.
void qorSetElevation(QorDbGeo& element, double value, bool sill, double height);

/// One value a modify dialog writes into an opening.
using QorOpeningChange = QorElementChange<QorDbOpeningBase>;
inline std::vector<std::string> qorApplyOpeningChanges(QorDbOpeningBase& opening,
                                                       std::vector<QorOpeningChange> changes)
{
  return qorApplyElementChanges(opening, std::move(changes));
}

class QorUiDlgOpeningModifyBase : public QorUiDlgElementModify {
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
  /// Puts the sill (true) or the head height of the opening into the box as entered.
  void matchVertical(QorDbOpeningBase& opening, bool sill);

  QorEditBoxDist& widthBox() { return mWidth; }
  QorEditBoxDist& heightBox() { return mHeight; }
  QorEditBoxDist& riseBox() { return mRise; }
  const QorEditBoxDist& widthBox() const { return mWidth; }
  const QorEditBoxDist& heightBox() const { return mHeight; }
  const QorEditBoxDist& riseBox() const { return mRise; }
  QorEditBoxDist& verticalBox() { return mVertical; }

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
                           BoxSetter set)
  {
    qorAddBoxChange(changes, box, std::move(set));
  }
  /// An opening of the edited kind made to the dialog's values, for the viewer.
  virtual std::unique_ptr<QorDbOpeningBase> makePreview() const = 0;
  /// The kind's own boxes changed (their messages); false for another message.
  virtual bool onOwnMessage(UINT message) { return message == 0; }
  /// Blank and disabled without, kind 3 with `on`.
  void enableSizeBox(QorEditBoxDist& box, int id, int labelId, bool on);
  bool justificationVaries() const { return mJustificationVaries; }
  /// The first opening of a load; counts those loaded.
  bool firstLoaded();
  /// After a width, height or rise changed (their messages): remembers them and redraws.
  void onSizeChanged();
  /// What the kind adds when the sizes changed.
  virtual void onSizesChanged() {}
  bool mInitialised = false;

private:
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
};

/// The command line beside a door, window or opening modify dialog.
class QorUiPromptOpeningModifyBase : public QorUiPromptElementModify {
public:
  QorUiPromptOpeningModifyBase(QorUiDlgOpeningModifyBase* dialog, bool showDialog)
      : QorUiPromptElementModify(dialog, showDialog)
  {
  }

  /// Null once the dialog is gone.
  QorUiDlgOpeningModifyBase* openingDialog() const
  {
    return static_cast<QorUiDlgOpeningModifyBase*>(elementDialog());
  }
  void onDialogAction() override { match(); }
  virtual void match() = 0;
};

/// A module text with its "%s" (or "%d") replaced by `argument`.
inline std::string qorOpeningModifyText(unsigned id, const std::string& argument)
{
  return qorElementModifyText(id, {argument});
}
/// A module text with its marks replaced by the arguments in order.
inline std::string qorOpeningModifyText(unsigned id, std::initializer_list<std::string> arguments)
{
  return qorElementModifyText(id, arguments);
}
