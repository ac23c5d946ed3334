// QorUiDlgChildDispPropsDimContents.h - the child dialogs of the dimension
// contents page, one per kind of object: each shows the kind's contents keys
// for the page's current chain as check boxes (one key each) and pairs (a
// check box and a list choosing one of two keys that exclude each other,
// with the chosen key's picture), and writes every click straight into the
// display properties the page loaded.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QorUiBitmaps.h"
#include "QorUiDlgChild.h"

class KyDbObject;
class KyRxClass;
class QorDbDispPropsDimGroup;

/// A check box bound to one key; an empty key is a slot the kind lacks.
struct QorDimContentsCheck {
  int control;
  std::string key;
};
/// A check box, a list and a picture bound to two keys: item i stands for key i.
struct QorDimContentsPair {
  int check;
  int list;
  std::array<unsigned, 2> texts;
  std::array<std::string, 2> keys;
  int picture;
  std::array<unsigned, 2> bitmaps;
};
/// A picture set once as the dialog opens.
struct QorDimContentsPicture {
  int control;
  unsigned bitmap;
};
/// The controls of one kind's dialog.
struct QorDimContentsControls {
  std::vector<QorDimContentsCheck> checks;
  std::vector<QorDimContentsPair> pairs;
  std::vector<QorDimContentsPicture> pictures;
};

class QorUiDlgChildDispPropsDimContentsBase : public QorUiDlgChild {
  DECLARE_DYNAMIC(QorUiDlgChildDispPropsDimContentsBase)
public:
  /// The pair's picture while its list has no selection.
  static constexpr unsigned kNoSelectionBitmap = 28530;

  QorUiDlgChildDispPropsDimContentsBase(UINT templateId, std::string sectionName);
  ~QorUiDlgChildDispPropsDimContentsBase() override;

  /// The kind's keys, in its order.
  virtual void getContentsKeys(std::vector<std::string>& keys) const = 0;
  /// The controls show the page's current chain.
  virtual void refreshControls();
  /// What each of the kind's keys that the chain holds measures, in the kind's order.
  virtual void getContentsDescriptions(int chain, std::vector<std::string>& out) const;
  /// Dimension-group display properties are kept; anything else leaves none.
  virtual void loadFromObject(KyDbObject* object);
  virtual void applyToObject(KyDbObject* object);
  /// The hosting page's current chain; -1 outside a contents page.
  virtual int currentChainIndex() const;
  /// The controls cleared, then showing the chain.
  virtual void setChainIndex(int chain);
  QorDbDispPropsDimGroup* getDispProps() const { return mDispProps; }
  void setDispProps(QorDbDispPropsDimGroup* props) { mDispProps = props; }
  const KyRxClass* getObjectClass() const { return mObjectClass; }
  void setObjectClass(const KyRxClass* cls) { mObjectClass = cls; }

  /// The kind's own keys, once its class is known.
  void initContentsKeys();
  const std::vector<std::string>& contentsKeys() const { return mContentsKeys; }
  bool hasContentsKey(int chain, const std::string& key) const;
  bool usesAnyContentsKey(int chain) const;

  void resetControls();
  void loadControls(int chain);
  void updatePicture();

  /// Each click and choice is written, then the page hears of it.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void defaultSectionName(std::string& out) const override { out = mSectionName; }

protected:
  /// The kind's controls and the keys they stand for.
  virtual QorDimContentsControls describeControls() const = 0;

private:
  void onKeyCheck(const QorDimContentsCheck& check);
  void onPairSelection(const QorDimContentsPair& pair);
  void onPairCheck(const QorDimContentsPair& pair);
  /// The key the list's item stands for; empty for none.
  std::string pairKeyOf(const QorDimContentsPair& pair, int item) const;
  /// Adds the chosen item's key and takes the other's away.
  void choosePairItem(const QorDimContentsPair& pair, int item);
  QorUiCtrlBitmap* picture(int control);

  std::string mSectionName;
  const KyRxClass* mObjectClass = nullptr;
  QorDbDispPropsDimGroup* mDispProps = nullptr;
  std::vector<std::string> mContentsKeys;
  QorDimContentsControls mControls;
  std::vector<std::pair<int, std::unique_ptr<QorUiCtrlBitmap>>> mPictures;
};

/// A kind whose keys and controls are fixed.
class QorUiDlgChildDispPropsDimContentsFixed : public QorUiDlgChildDispPropsDimContentsBase {
public:
  /// The kinds, in the page's order.
  enum Kind {
    kWall,
    kWallOpening,
    kMassElement,
    kCurtainWall,
    kWindowAssembly,
    kStructural,
    kStandaloneOpeningBase,
    kLayoutGrid2d,
    kKymotexEntity,
    kOther
  };
  explicit QorUiDlgChildDispPropsDimContentsFixed(Kind kind);
  void getContentsKeys(std::vector<std::string>& keys) const override;

protected:
  QorDimContentsControls describeControls() const override;

private:
  Kind mKind;
};

#define QOR_DIM_CONTENTS_CHILD(Name, kind)                                                         \
  class Name : public QorUiDlgChildDispPropsDimContentsFixed {                                     \
  public:                                                                                          \
    Name() : QorUiDlgChildDispPropsDimContentsFixed(kind) {}                                       \
  };
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsWall, kWall)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsWallOpening, kWallOpening)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsMassElement, kMassElement)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsCurtainWall, kCurtainWall)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsWindowAssembly, kWindowAssembly)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsStructural, kStructural)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsStandaloneOpeningBase,
                       kStandaloneOpeningBase)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsLayoutGrid2d, kLayoutGrid2d)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsKymotexEntity, kKymotexEntity)
QOR_DIM_CONTENTS_CHILD(QorUiDlgChildDispPropsDimContentsOther, kOther)
#undef QOR_DIM_CONTENTS_CHILD

/// A class the contents registry lists with up to five keys of its own, in
/// the slots outer boundaries, bounding box, edges, sides and center; the
/// controls of a slot without a key stay disabled.
class QorUiDlgChildDispPropsDimContentsCustom : public QorUiDlgChildDispPropsDimContentsBase {
public:
  static constexpr UINT kTemplate = 28651;
  static constexpr int kClassLabel = 28801;

  QorUiDlgChildDispPropsDimContentsCustom();
  /// Five entries, one a slot; none without a class.
  void getContentsKeys(std::vector<std::string>& keys) const override;
  BOOL OnInitDialog() override;

protected:
  QorDimContentsControls describeControls() const override;
};
