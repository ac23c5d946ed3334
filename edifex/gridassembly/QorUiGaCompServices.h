// QorUiGaCompServices.h - the component editor's toolbox: its shared texts
// and place icons, and operations that need no object: what a tree or list
// code shows, how a division or grid measures, list and combo items found,
// added, renamed and removed by their item data (first match in item
// order), the drag records of the panes and the two component-choice dialogs.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorNamePair.h"
#include "QorUiGaCompDropData.h"

class QorGaComponentSet;
class QorImpObj;

/// The kind of a division, as its class says.
enum QorGaDivisionKind : int {
  kQorGaDivisionNone = 0,
  kQorGaDivisionDivideBy = 1,
  kQorGaDivisionRepeat = 2,
  kQorGaDivisionManual = 3,
  kQorGaDivisionTwoOffsets = 4,
  kQorGaDivisionSingleOffset = 5,
  kQorGaDivisionFixed = 6,
  kQorGaDivisionOther = 7,
};

/// How a division lays out its gridlines on a curve.
enum QorGaMeasuring : int {
  kQorGaMeasureAlongCurve = 0,
  kQorGaMeasureChords = 1,
  kQorGaMeasureNotApplicable = 2,
};

class QorUiGaCompServices {
public:
  using Pair = QorNamePair<QorImpObj>;
  static constexpr UINT kPlaceIconsBitmap = 1093;
  static constexpr UINT kPlaceIconsMask = 1094;

  QorUiGaCompServices();
  virtual ~QorUiGaCompServices() = default;
  QorUiGaCompServices(const QorUiGaCompServices&) = delete;
  QorUiGaCompServices& operator=(const QorUiGaCompServices&) = delete;

  /// 0 to 2 start, middle, end measuring chords; 3 to 5 along the curve.
  const std::string& placeWord(int index) const { return mPlaceWords.at(std::size_t(index)); }
  CImageList& placeIcons() { return mPlaceIcons; }
  std::string nameTitle, elementTitle, elementsText, infillsText, divisionsText, boundaryEdgesText,
      internalEdgesText, infillExtraChoice, gridExtraChoice, edgeExtraChoice;

  /// 16 by 16 pictures from the current resource module; false when none was added.
  static bool createImageList(CImageList& list, UINT bitmapId, UINT maskId);
  /// 1 element groups for code 0, 0 grid definition for 2 to 11, 2 to 5
  /// for the groups 12, 14, 15 and 16; -1 for any other code.
  static int viewKindOfCode(int code);
  static int viewKindOfListItem(const CListCtrl& list, int index);
  /// Every group kind without a selection, else each selected item's.
  static void viewKindsOfListSelection(const CListCtrl& list, std::vector<int>& kinds);
  static bool alongCurveOfChoice(int measuringChoice) { return measuringChoice != 1; }
  static void placeWordIndices(int measuringChoice, int& start, int& middle, int& end);
  static int measuringChoiceOfDivision(const QorImpObj* component);
  static int measuringChoiceOfGrid(const QorImpObj* grid, const QorGaComponentSet* set);
  static int measuringChoiceOfAssignment(const QorImpObj* assignment, const QorGaComponentSet* set);
  static int divisionKind(const QorImpObj* component);
  /// 255 characters with extended symbol names, else 31.
  static void limitNameLength(CEdit& edit);
  static void limitNameLengthIfAny(CEdit* edit);

  static int findListItem(const CListCtrl& list, DWORD_PTR data);
  static int findComboItem(const CComboBox& combo, DWORD_PTR data);
  /// Labels compared without regard to case.
  static int findListItemByText(const CListCtrl& list, const std::string& text);
  static int findComboItemByText(const CComboBox& combo, const std::string& text);
  /// 0 when nothing is selected.
  static DWORD_PTR selectedComboData(const CComboBox& combo);
  static int appendListItem(CListCtrl& list, const std::string& text, int image, DWORD_PTR data);
  static int appendComboItem(CComboBoxEx& combo, const std::string& text, int image,
                             DWORD_PTR data);
  /// By the control's class; -1 for another control.
  static int appendItem(CWnd& control, const std::string& text, int image, DWORD_PTR data);
  static int setListItemText(CListCtrl& list, const std::string& text, DWORD_PTR data);
  static int setListItemTextByText(CListCtrl& list, const std::string& text,
                                   const std::string& oldText);
  /// The selected item's edit part shows the new text too; -1 does nothing.
  static void setComboItemText(CComboBoxEx& combo, int index, const std::string& text);
  static int setComboItemTextByData(CComboBoxEx& combo, const std::string& text, DWORD_PTR data);
  static int setComboItemTextByText(CComboBoxEx& combo, const std::string& text,
                                    const std::string& oldText);
  static int setItemText(CWnd& control, const std::string& text, DWORD_PTR data);
  static bool removeListItem(CListCtrl& list, DWORD_PTR data);
  static void removeComboItem(CComboBoxEx& combo, DWORD_PTR data);
  static void removeItem(CWnd& control, DWORD_PTR data);

  /// Divisions, infills, boundary edges, internal edges.
  void addElementGroupItems(CListCtrl& list) const;
  /// The top item with the four groups under it; the item whose code is
  /// `select` (1 the top one), null when none is.
  HTREEITEM addElementGroupsToTree(CTreeCtrl& tree, int select, HTREEITEM parent,
                                   bool expand) const;
  /// Every component of each view kind 2 to 5, kind by kind.
  static void dragRecordsOfKinds(const QorGaComponentSet& set, const std::vector<int>& viewKinds,
                                 QorUiGaCompDropDataArray& records);
  /// The components of the list items; appended to what `records` holds.
  static void dragRecordsOfListItems(const CListCtrl& list, int viewKind,
                                     const std::vector<int>& items,
                                     QorUiGaCompDropDataArray& records);
  /// The names, all ticked; OK keeps the ticked pairs (none: empty), Cancel
  /// answers false with the list as it was.
  static bool chooseComponents(CWnd* parent, std::vector<Pair>& pairs, unsigned captionId,
                               unsigned promptId);
  /// The same through the editor's purge dialog.
  static bool choosePurge(CWnd* parent, std::vector<Pair>& pairs, unsigned captionId,
                          unsigned promptId);

private:
  CImageList mPlaceIcons;
  std::vector<std::string> mPlaceWords;
};
