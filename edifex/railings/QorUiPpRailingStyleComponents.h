// QorUiPpRailingStyleComponents.h - the six components of a railing style
// (three rails, three posts) as rows of a list: profile, sizing, the two
// dimensions, a post's angle and the placement, edited in place on working
// copies that the style takes when the sheet applies its pages.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QorStrObjIdList.h"
#include "QorUiGroupedListCtrl.h"
#include "QorUiPp.h"

class QorRailingPath;
class QorRailingPost;

class QorUiPpRailingStyleComponents : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpRailingStyleComponents)
public:
  static constexpr UINT kTemplate = 2764;
  static constexpr int kList = 2359;
  static constexpr int kRows = 6;
  enum Column : int { kProfile, kSizing, kWidth, kDepth, kAngle, kPlacement };
  /// The built-in shapes' names.
  static constexpr unsigned kRoundText = 5937, kRectangularText = 5938;

  QorUiPpRailingStyleComponents();
  ~QorUiPpRailingStyleComponents() override;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// Copies of the style's components, from the first style only.
  void loadFromObject(KyDbObject* object) override;
  /// Copies of the working copies into the style, keeping the post
  /// components' reach as the post locations page wrote it.
  void applyToObject(KyDbObject* object) override;

  /// Row 0 to 2 a rail, 3 to 5 a post; null outside them or before a load.
  const QorRailingPath* workingCopy(int row) const;
  /// The texts of a cell's choices, as the list offers them.
  std::vector<std::string> choices(int column, int row) const;
  /// Writes a cell's text into the row's working copy, as the list does
  /// with an accepted value.
  void writeText(int column, int row, const std::string& text);

private:
  class ComponentList : public QorUiGroupedListCtrl {
  public:
    explicit ComponentList(QorUiPpRailingStyleComponents& page) : mPage(page) {}

  protected:
    int checkAngleValue(CListGroup* column, int row, CLgcData* value,
                        const ColumnRecord& record) override;
    int checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                         const ColumnRecord& record) override;
    int checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                           const ColumnRecord& record) override;

  private:
    int accepted(CListGroup* column, int row, CLgcData* value);
    QorUiPpRailingStyleComponents& mPage;
  };

  QorRailingPath* component(int row) const;
  QorRailingPost* post(int row) const;
  std::string profileText(const QorRailingPath& component) const;
  void setupList();
  void fillList();
  void showRow(int row);
  void onGetChoices(const GLNMHDR& record, LRESULT* result);

  ComponentList mList;
  QorStrObjIdList mProfiles;
  std::array<std::unique_ptr<QorRailingPath>, 3> mRails;
  std::array<std::unique_ptr<QorRailingPost>, 3> mPosts;
};
