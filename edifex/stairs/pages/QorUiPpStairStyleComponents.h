// QorUiPpStairStyleComponents.h - the stringers of a stair style in a list,
// one row each, their values edited in place and written into the style at
// once; Add, Copy and Remove; and the values a style's first stringer had,
// remembered for the first stringer of a style without one.
#pragma once
#include "QorUiGroupedListCtrl.h"
#include "QorUiPp.h"

class QorDbStairStyle;
class QorStairStringer;

class QorUiPpStairStyleComponents : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpStairStyleComponents)
public:
  static constexpr UINT kTemplate = 2786;
  static constexpr int kList = 2400, kAdd = 1176, kCopy = 1188, kRemove = 1227;
  /// The columns by key, from left to right.
  enum Column : int {
    kType,
    kAnchor,
    kWidth,
    kOffset,
    kWaistA = 5,
    kTotalA,
    kWaistB = 8,
    kTotalB,
    kOption
  };
  static constexpr unsigned kNegativeOffsetText = 6584;

  QorUiPpStairStyleComponents();

  std::string defaultSectionName() const override { return "StairStyleComponents"; }
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// Loads the remembered values of a new stringer; saves the first
  /// stringer's after OK (not after Cancel).
  void persistSettings(bool load, int reason) override;

  void onAdd();
  void onCopy();
  void onRemove();

private:
  /// The list writes each accepted value into its row's stringer.
  class StringerList : public QorUiGroupedListCtrl {
  public:
    explicit StringerList(QorUiPpStairStyleComponents& page) : mPage(page) {}

  protected:
    int checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                           const ColumnRecord& record) override;
    int checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                         const ColumnRecord& record) override;

  private:
    QorUiPpStairStyleComponents& mPage;
  };

  void setupList();
  void fillList();
  /// The row's cells from its stringer: applicable ones editable, others "-".
  void showRow(int row);
  void updateButtons();
  QorStairStringer* stringerOfRow(int row) const;
  /// The choices of a choice column, in type, anchor or yes/no order.
  static std::vector<unsigned> choiceWords(int key);
  void onGetChoices(const GLNMHDR& record, LRESULT* result);
  /// Writes the chosen word; false when it names no choice.
  bool setChoice(int key, int row, const std::string& text);
  /// A row title typed: the stringer's name.
  void onNameChanged(const GLNMHDR& record);
  void changed();

  StringerList mList;
  QorDbStairStyle* mStyle = nullptr;
  int mDefaultAnchor = 0, mDefaultType = 0;
  double mDefaultOffset = 0.0, mDefaultWidth = 1.0, mDefaultTotal = 1.0, mDefaultWaist = 1.0;
};
