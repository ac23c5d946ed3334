// QorUiPpAnchorEntToStairLanding.h - objects anchored to a stair landing,
// edited on a property page and in its worksheet twin: the anchor's landing
// switch, the offsets along and across the landing, and per axis what the
// offset is measured from and which side of the object stands there. Every
// edited object is read; only what the user set is written back.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "QorEditBoxValues.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiPp.h"

class KyDbObject;

/// What the page and the worksheet show and how they read and write it.
class QorAnchorLandingFields {
public:
  static constexpr int kLanding = 1350;
  static constexpr int kXOffset = 2023;
  static constexpr int kYOffset = 2025;
  /// X reference, X justification, Y reference, Y justification.
  static constexpr std::array<int, 4> kCombos = {2820, 2821, 2824, 2825};

  QorAnchorLandingFields();

  /// The first object's values; a later one's that differ become mixed.
  /// A worksheet turns its check box three-state at once and lets a box
  /// show "*VARIES*" then; a page (null) leaves both to its sheet. Objects
  /// without a stair-landing anchor are passed over.
  void load(KyDbObject* object, bool first, CWnd* worksheet);
  /// What the user set, then the object placed anew from its anchor.
  void apply(KyDbObject* object) const;
  void exchange(CDataExchange* dx);
  void fillCombos();
  /// Handles a selection change of one of the combos; false for another control.
  bool comboChanged(int id);
  void allowVaries();

  /// 0, 1, or 2 while the objects differ.
  int landing = 0;
  QorEditBoxDist xOffsetBox, yOffsetBox;
  struct Choice {
    int code = 0;
    int varies = 0;
    int selection = 0;
  };
  /// In combo order; initially the codes 0, 0, 1, 0.
  std::array<Choice, 4> choices;
  std::array<CComboBox, 4> combos;
};

class QorUiPpAnchorEntToStairLanding : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpAnchorEntToStairLanding)
public:
  static constexpr UINT kTemplate = 2699;
  QorUiPpAnchorEntToStairLanding();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorAnchorLandingFields fields;
};

class QorUiWshtAnchorEntToStairLanding : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7091;
  QorUiWshtAnchorEntToStairLanding(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorUiWshtAnchorEntToStairLanding(CWnd* parent, KyDbObject* object);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorAnchorLandingFields fields;
};
