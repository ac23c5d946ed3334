// QorUiWshtWallCutlineInsertAnchor.h - one vertex of a wall's roof or floor
// line placed by hand: a position along the wall from one of six references
// and a height from one of four. The end vertices keep their position.
#pragma once
#include "QorEditBoxDist.h"
#include "QorUiDlgWorksheet.h"

struct QorWallCutLineVertex;

class QorUiWshtWallCutlineInsertAnchor : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7114;
  static constexpr int kHeightBox = 2124;
  static constexpr int kPositionBox = 2125;
  /// The position buttons in their order (the group begins with 2933).
  static constexpr int kPositionButtons[6] = {2933, 2928, 2929, 2930, 2931, 2932};
  static constexpr int kHeightButtons[4] = {2903, 2904, 2905, 2906};
  /// The reference kind each button stands for.
  static constexpr int kPositionKinds[6] = {0, 1, 3, 4, 5, 6};
  static constexpr int kHeightKinds[4] = {7, 5, 4, 2};

  QorUiWshtWallCutlineInsertAnchor(CWnd* parent, bool positionLocked);

  void loadVertex(const QorWallCutLineVertex& vertex);
  /// Writes the boxes and the chosen kinds into the vertex; a group with no
  /// button chosen keeps the kind the vertex was loaded with.
  void saveVertex(QorWallCutLineVertex& vertex) const;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void sectionName(std::string& out) const override { out = "WallCutlineInsertAnchor"; }

  int positionIndex() const { return mPositionIndex; }
  int heightIndex() const { return mHeightIndex; }
  QorEditBoxDist& positionBox() { return mPosition; }
  QorEditBoxDist& heightBox() { return mHeight; }

private:
  QorEditBoxDist mHeight;
  QorEditBoxDist mPosition;
  int mPositionIndex = 0;
  int mHeightIndex = 0;
  bool mPositionLocked;
  int mLoadedPositionKind = 0;
  int mLoadedHeightKind = 7;
};
