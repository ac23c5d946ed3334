// QorUiPpDispPropsZelmPlanValues.h - pages of the display-properties sheet
// for plain values of the regional plan records: the door plan's flag beside
// the opening page, and the distances (with a switch) of the mass element,
// mass group and sill plans. Where several records disagree a distance shows
// "*VARIES*" and is written only once typed.
#pragma once
#include <array>
#include <functional>

#include "QorEditBoxDist.h"
#include "QorUiBitmaps.h"
#include "QorUiPp.h"
#include "QorUiPpDispPropsOpeningBase.h"

/// The opening page with the door plan flag of the regional door plan;
/// the last record loaded shows, OK writes it to all.
class QorUiPpDispPropsDoorPlanOther : public QorUiPpDispPropsOpeningBase {
  DECLARE_DYNCREATE(QorUiPpDispPropsDoorPlanOther)
public:
  static constexpr int kDoorPlanFlag = 1409;
  QorUiPpDispPropsDoorPlanOther() = default;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  int doorFlag() const { return mDoorFlag; }

private:
  int mDoorFlag = 0;
};

/// A page of distances of one record class: the first record's values,
/// a varies mark where a later record differs by more than the point
/// tolerance, and only the typed distances written back.
class QorUiPpZelmDistancePage : public QorUiPpObject {
public:
  void onAddedToSheet() override;
  QorEditBoxDist& box(std::size_t index) { return *mBoxes.at(index); }

protected:
  /// A distance of the record, read and written.
  struct Distance {
    std::function<double(const KyDbObject&)> get;
    std::function<Kymo::ErrorStatus(KyDbObject&, double)> set;
  };
  QorUiPpZelmDistancePage(UINT templateId, const KyRxClass* edited);
  void addBox(QorEditBoxDist& box, Distance distance);
  /// True for a record of the page's class (or a derived one).
  bool edits(const KyDbObject* object) const;
  void loadDistances(const KyDbObject& object);
  /// Writes every typed distance; a refused one is traced and the rest still go.
  void applyDistances(KyDbObject& object);

private:
  const KyRxClass* mEdited;
  std::vector<QorEditBoxDist*> mBoxes;
  std::vector<Distance> mDistances;
};

/// A mass plan's distance and its switch, shown inverted: the box is on
/// when the record's flag is off, and enables the distance.
class QorUiPpZelmMassPlanPage : public QorUiPpZelmDistancePage {
public:
  static constexpr int kDistanceBox = 28661;
  static constexpr int kSwitch = 28624;
  static constexpr int kPicture = 28450;
  int checkValue() const { return mCheck; }
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
  using FlagGet = bool (*)(const KyDbObject&);
  using FlagSet = Kymo::ErrorStatus (*)(KyDbObject&, bool);
  QorUiPpZelmMassPlanPage(UINT templateId, const KyRxClass* edited, UINT bitmap, FlagGet get,
                          FlagSet set);
  /// The boxes after the first are exchanged here.
  virtual void exchangeMoreBoxes(CDataExchange*) {}

  QorEditBoxDist mDistance;

private:
  int mCheck = 1;
  QorUiCtrlMultiBitmap mPicture;
  FlagGet mGetFlag;
  FlagSet mSetFlag;
};

class QorUiPpDispPropsMassElemPlanOther : public QorUiPpZelmMassPlanPage {
  DECLARE_DYNCREATE(QorUiPpDispPropsMassElemPlanOther)
public:
  static constexpr UINT kTemplate = 28746;
  QorUiPpDispPropsMassElemPlanOther();
};

class QorUiPpDispPropsMassGroupPlanOther : public QorUiPpZelmMassPlanPage {
  DECLARE_DYNCREATE(QorUiPpDispPropsMassGroupPlanOther)
public:
  static constexpr UINT kTemplate = 28745;
  static constexpr int kMarkerBox = 28699;
  QorUiPpDispPropsMassGroupPlanOther();

private:
  void exchangeMoreBoxes(CDataExchange* dx) override;
  QorEditBoxDist mMarker;
};

/// The four distances of the opening sill plan, any value.
class QorUiPpDispPropsOpeningSillPlanOther : public QorUiPpZelmDistancePage {
  DECLARE_DYNCREATE(QorUiPpDispPropsOpeningSillPlanOther)
public:
  static constexpr UINT kTemplate = 28747;
  static constexpr std::array<int, 4> kBoxes = {28697, 28695, 28698, 28696};
  static constexpr int kPicture = 28528;
  QorUiPpDispPropsOpeningSillPlanOther();
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  std::array<QorEditBoxDist, 4> mSill;
  QorUiCtrlBitmap mPicture;
};
