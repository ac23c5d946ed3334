// QorUiPpOpeningLengths.h - what the door threshold and window sill pages
// share: four lengths beside a picture, and a switch.
#pragma once
#include <array>

#include "KyErrorStatus.h"
#include "QorEditBoxDist.h"
#include "QorUiBitmaps.h"
#include "QorUiPp.h"

/// The first object fills the boxes; a later one whose length differs by
/// the point tolerance or more marks that box as varying. OK writes the
/// boxes typed in and the switch when it differs; nothing else.
class QorUiPpOpeningLengths : public QorUiPpObject {
public:
  struct Layout {
    UINT templateId;
    /// The boxes' controls and labels, in the order of the object's lengths.
    std::array<int, 4> boxIds;
    std::array<unsigned, 4> labels;
    int pictureId;
    UINT bitmapId;
    int switchId;
  };

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  /// The box of the control; the first for another id.
  const QorEditBoxDist& box(int id) const;
  int switchValue() const { return mSwitch; }

protected:
  QorUiPpOpeningLengths(const Layout& layout);

  /// False for an object the page doesn't edit; the hooks below get only
  /// objects it edits.
  virtual bool edits(const KyDbObject* object) const = 0;
  virtual double lengthOf(const KyDbObject* object, int index) const = 0;
  virtual Kymo::ErrorStatus setLength(KyDbObject* object, int index, double value) const = 0;
  virtual bool switchOf(const KyDbObject* object) const = 0;
  virtual Kymo::ErrorStatus setSwitch(KyDbObject* object, bool on) const = 0;

private:
  const Layout& mLayout;
  std::array<QorEditBoxDist, 4> mBoxes;
  QorUiCtrlBitmap mPicture;
  int mSwitch = 1;
};
