// QorUiGaCompImages.h - the component editor's 16 by 16 icons and the rules
// that choose one for a component by its class (never stored in the model):
// infills, divisions, grids, edges and edge assignments, and any class by
// the icon the class supplies, fetched once per class. Each kind of grid
// assembly derives its own, adding the icons of its infill styles and
// division types.
#pragma once
#include <map>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"

class KyDbDatabase;
class KyRxClass;
class QorDict;
class QorGaComponentSet;
class QorGeGridAssemblyDef;
class QorGeNestedGridEdgeDef;
class QorImpObj;
class QorUiTreeCtrlObject;

class QorUiGaCompImages {
public:
  /// Fixed pictures of the strip; icons of classes follow from 24 on.
  enum Image : int {
    kTop = 0,
    kTopSelected = 1,
    kDivideByChords = 2,
    kRepeatChords = 3,
    kManualChords = 4,
    kAlongCurveStep = 3,
    kFixedDivision = 8,
    kTwoOffsetDivision = 9,
    kSingleOffsetDivision = 10,
    kCustomGrid = 11,
    kInfill = 12,
    kStyledInfill = 13,
    kDivisionGroup = 14,
    kBoundaryEdge = 15,
    kInternalEdge = 16,
    kMerge = 17,
    kCategoryGlyphs = 18,
    kNone = 23,
  };
  static constexpr UINT kImagesBitmap = 1095;
  static constexpr UINT kImagesMask = 1096;

  QorUiGaCompImages();
  virtual ~QorUiGaCompImages() = default;
  QorUiGaCompImages(const QorUiGaCompImages&) = delete;
  QorUiGaCompImages& operator=(const QorUiGaCompImages&) = delete;

  /// 12 for an infill definition, 23 for anything else.
  virtual int infillImage(const QorImpObj* component);
  /// Only a tree without items or a normal image list takes the list.
  virtual void attachToTree(CTreeCtrl& tree);
  /// Only a combo without items or an image list takes the list.
  virtual void attachToCombo(CComboBoxEx& combo);
  /// Infill, boundary edge and internal edge, each with its picture.
  virtual void fillKindCombo(CComboBoxEx& combo);
  /// The basic division kinds for the measuring choice; `select` (not 0)
  /// becomes the selection when an item carries it.
  virtual void fillDivisionTypeCombo(CComboBoxEx& combo, int measuringChoice, int select);
  /// The base knows no infill styles: the null id.
  virtual KyDbObjectId infillStyleId(const std::string& name, KyDbDatabase* database);
  /// The base caches nothing.
  virtual bool loadStyleImages(KyDbDatabase*) { return true; }
  /// The styles an infill may refer to, under their groups; the one to
  /// preselect. The base has none: the null id.
  virtual KyDbObjectId fillStyleTree(QorUiTreeCtrlObject&, KyDbDatabase*) { return {}; }

  void setInitialSelection(int code) { mInitialSelection = code; }
  int initialSelection() const { return mInitialSelection; }
  CImageList& imageList() { return mImageList; }

  /// Repeat 3, divide-by 2, manual 4 (each 3 more measuring along the
  /// curve); the library's two-offset 9, single-offset 10, fixed 8; else 23.
  static int divisionImage(const QorImpObj* division);
  /// 23 without a grid; 11 for a grid that is not nested; else the picture
  /// of the division the set holds under the grid's division id.
  static int gridImage(const QorImpObj* grid, const QorGaComponentSet* set);
  /// 15 for one of the set's boundary edges, 16 an internal one, else 23.
  static int edgeDefinitionImage(const QorGaComponentSet* set, const QorGeNestedGridEdgeDef* edge);
  /// 15 for the grid's default or other boundary-edge assignments, 16 for
  /// its other edge assignments, 23 for anything else.
  static int edgeAssignmentImage(const QorGeGridAssemblyDef* grid, const QorImpObj* assignment);
  /// The class's icon, appended once and then cached; 23 for no class or no
  /// icon, -1 when the list refuses it.
  int classImage(const KyRxClass* cls);
  /// The picture of the dictionary's record class; `ids` gets the record
  /// ids when it comes empty. 23 for a dictionary that is not valid.
  int dictionaryImage(QorDict& dictionary, KyDbObjectIdArray& ids);
  /// Appends string `textId` of the plug-in.
  static int addComboItem(CComboBoxEx& combo, unsigned textId, int image, DWORD_PTR data);
  static int appendComboItem(CComboBoxEx& combo, const std::string& text, int image,
                             DWORD_PTR data);
  /// Divide-by, repeat and manual for the measuring choice, in the order
  /// repeat, divide-by, manual.
  static void addDivisionTypes(CComboBoxEx& combo, int measuringChoice);
  /// The first item carrying `data` (not 0) becomes the selection.
  static void selectComboData(CComboBoxEx& combo, int data);
  /// The picture of the list or combo item found by `previousData` (which
  /// also gives it `data`) or else by `data`; its index, -1 when none.
  static int setItemImage(CWnd& control, DWORD_PTR data, DWORD_PTR previousData, int image);
  /// With a class, the class's picture.
  int setItemClassImage(CWnd& control, DWORD_PTR data, const KyRxClass* cls, int image);

private:
  CImageList mImageList;
  std::map<const KyRxClass*, int> mClassImages;
  int mInitialSelection = kNone;
};
