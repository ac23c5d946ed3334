// QorUiWshtRoofFloorLine.h - the roof and floor lines of a wall or curtain
// wall edited in a table of their segments beside an elevation of the
// element: vertices inserted, edited and removed one by one, a gable or a
// step put on a plain line, and both lines written to every object.
#pragma once
#include <array>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiListCtrl.h"
#include "QorWallRecords.h"

class QorUiWshtRoofFloorLine;

/// Wall coordinates to the preview's pixels, one scale for both directions.
struct QorRoofFloorMapping {
  RECT area;
  double scale = 0.0;
  double xoff = 0.0;
  double ymin = 0.0;
  POINT pixel(double x, double y) const;
};

/// The elevation area: it paints the worksheet's preview and hands presses on.
class QorRoofFloorPreview : public CWnd {
public:
  explicit QorRoofFloorPreview(QorUiWshtRoofFloorLine& sheet) : mSheet(sheet) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiWshtRoofFloorLine& mSheet;
};

class QorUiWshtRoofFloorLine : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 1000;
  static constexpr int kTable = 2375;
  static constexpr int kRoofButton = 2921;
  static constexpr int kFloorButton = 2920;
  static constexpr int kGable = 1178;
  static constexpr int kStep = 1182;
  static constexpr int kInsert = 1184;
  static constexpr int kRemove = 1210;
  static constexpr int kEdit = 1189;
  static constexpr int kReset = 1235;
  static constexpr int kPreview = 2301;
  static constexpr int kPreviewFrame = 3073;
  static constexpr int kHelpButton = 57670;
  enum Mode { kRoofMode = 0, kFloorMode = 1 };

  QorUiWshtRoofFloorLine(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  /// On one object the caller holds open for write.
  QorUiWshtRoofFloorLine(CWnd* parent, KyDbObject* object);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  /// Its place and size are its own: another worksheet's size would cut it off.
  void defaultSectionName(std::string& out) const override { out = "RoofFloorLine"; }
  void sectionName(std::string& out) const override { out = "RoofFloorLine"; }

  const QorWallCutLine& roofLine() const { return mRoofLine; }
  const QorWallCutLine& floorLine() const { return mFloorLine; }
  const QorWallCutLine& currentLine() const { return *mCurrent; }
  int mode() const { return mMode; }
  const QorUiListCtrl& table() const { return mTable; }
  /// The selected vertex of the line being edited, within its vertices.
  int selectedVertex() const;
  /// The pixel squares of the current line's vertices, as last drawn.
  const std::vector<RECT>& vertexBoxes() const { return mBoxes; }

  /// Draws the elevation into the preview area's client rectangle.
  void paintPreview(HDC dc, RECT area);
  /// A press in the preview area: true when it picked a vertex box.
  bool pickAt(POINT point);

  void onTableClick(NMHDR* header, LRESULT* result);
  void onInsert();
  void onEdit();
  void onRemove();
  void onGable();
  void onStep();
  void onFloor();
  void onRoof();
  void onReset();

private:
  bool isWall() const { return mIsWall; }
  bool isRoof() const { return mMode == kRoofMode; }
  int& selection() { return mSelected[mMode]; }
  bool isPlain(const QorWallCutLine& line) const;
  /// The mapping into the preview area's client rectangle.
  QorRoofFloorMapping mappingFor(RECT area) const;
  /// The current line's vertex boxes in the preview area as it is now.
  void layoutBoxes();
  /// Whether the vertex at the index lies in order with its neighbours.
  bool inOrderAt(int index) const;
  /// Whether the vertex at the index lies within the wall's ends.
  bool withinEndsAt(int index) const;
  /// The vertex worksheet over the vertex; true after OK, the vertex then written.
  bool askVertex(QorWallCutLineVertex& vertex, bool positionLocked);
  void switchTo(int mode);
  void setupColumns();
  void refill();
  void updateButtons();
  void redraw();
  std::string positionText(const QorWallCutLineVertex& vertex) const;
  std::string heightText(const QorWallCutLineVertex& vertex) const;

  QorUiListCtrl mTable;
  int mMode = kRoofMode;
  std::array<QorUiTrackButton, 6> mButtons;
  QorWallCutLine* mCurrent;
  QorWallCutLine mFloorLine{QorWallCutLine::kFloor};
  QorWallCutLine mRoofLine{QorWallCutLine::kRoof};
  double mLength = 0.0;
  double mHeight = 0.0;
  std::vector<RECT> mBoxes;
  std::array<int, 2> mSelected = {0, 0};
  bool mIsWall = true;
  bool mLoaded = false;
  QorRoofFloorPreview mPreview{*this};

  DECLARE_MESSAGE_MAP()
};
