// QorUiCellProps.h - cells of drawing properties: switches that toggle when
// edited (check marks, by material, hatch on, hatch orientation, visibility),
// and colour, layer, linetype, lineweight, plot style and hatch pattern,
// which open the host's or the module's selection dialogs.
#pragma once
#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "QorUiCellBase.h"

class KyRxClass;
class QorDispCompHatch;

/// A Boolean drawn as an optional bitmap and a text.
class QorUiCellBoolBase : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellBoolBase)
public:
  QorUiCellBoolBase() = default;
  QorUiCellBoolBase(const QorUiCellBoolBase& source);
  std::string kindName() const override;
  std::string valueText() const override;
  /// Toggles the value; always 1.
  int edit(HWND parent, const RECT& rect) override;
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual bool value() const { return mValue != 0; }
  /// Stores; no check, no notification.
  virtual void setValue(bool value) { mValue = value ? 1 : 0; }
  /// The bitmap drawn before the text; id 0 for none.
  virtual void imageForValue(bool value, std::string& library, UINT& bitmapId) const;
  /// The band of the bitmap drawn.
  virtual void imageRect(RECT& band) const { band = {0, 0, 16, 16}; }

protected:
  /// The texts of false and true.
  std::string switchText(unsigned whenFalse, unsigned whenTrue) const;
  /// Draws a shared icon at 16 by 16 at the left of the rectangle.
  static void drawSharedIcon(HDC dc, const RECT& rect, int icon);

private:
  std::int32_t mValue = 0;
};

class QorUiCellCheckmark : public QorUiCellBoolBase {
  DECLARE_DYNAMIC(QorUiCellCheckmark)
public:
  QorUiCellCheckmark() = default;
  QorUiCellCheckmark(const QorUiCellCheckmark& source);
  std::string valueText() const override;
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive&) override {}
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;

protected:
  /// The shared icon: 11 checked, 12 not.
  virtual int markIcon() const;
};

/// A check mark that shows a dimmed mark while disabled.
class QorUiCellCheckmarkGeneric : public QorUiCellCheckmark {
  DECLARE_DYNAMIC(QorUiCellCheckmarkGeneric)
public:
  QorUiCellCheckmarkGeneric() = default;
  QorUiCellCheckmarkGeneric(const QorUiCellCheckmarkGeneric& source);
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;

protected:
  int markIcon() const override;
};

/// Takes the properties from the material, dimmed while there is no material.
class QorUiCellByMaterial : public QorUiCellBoolBase {
  DECLARE_DYNAMIC(QorUiCellByMaterial)
public:
  QorUiCellByMaterial() = default;
  QorUiCellByMaterial(const QorUiCellByMaterial& source);
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual bool byMaterial() const { return value(); }
  virtual void setByMaterial(bool on) { setValue(on); }
  bool isMaterialAvailable() const { return mMaterialAvailable != 0; }
  void setMaterialAvailable(bool on) { mMaterialAvailable = on ? 1 : 0; }

private:
  std::int32_t mMaterialAvailable = 0;
};

class QorUiCellHatchOn : public QorUiCellBoolBase {
  DECLARE_DYNAMIC(QorUiCellHatchOn)
public:
  QorUiCellHatchOn() = default;
  QorUiCellHatchOn(const QorUiCellHatchOn& source);
  std::string valueText() const override;
  void archiveOwnFields(QorUiArchive&) override {}
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  void imageForValue(bool value, std::string& library, UINT& bitmapId) const override;
};

class QorUiCellHatchOrientation : public QorUiCellBoolBase {
  DECLARE_DYNAMIC(QorUiCellHatchOrientation)
public:
  QorUiCellHatchOrientation() = default;
  QorUiCellHatchOrientation(const QorUiCellHatchOrientation& source);
  std::string valueText() const override;
  void archiveOwnFields(QorUiArchive&) override {}
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  void imageForValue(bool value, std::string& library, UINT& bitmapId) const override;
};

/// Visible or hidden. It archives as the plain switch, and its copies take
/// the source's value only when both are untitled.
class QorUiCellVisibility : public QorUiCellBoolBase {
  DECLARE_DYNAMIC(QorUiCellVisibility)
public:
  QorUiCellVisibility() = default;
  QorUiCellVisibility(const QorUiCellVisibility& source);
  void draw(HDC dc, const RECT& rect) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  virtual bool isVisible() const { return value(); }
  virtual void setVisible(bool on) { setValue(on); }
};

class QorUiCellLayer;

/// A host colour drawn as a square and its name; by layer shows the colour
/// of the layer cell it is linked to.
class QorUiCellColor : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellColor)
public:
  QorUiCellColor();
  /// The copy starts without a layer cell.
  QorUiCellColor(const QorUiCellColor& source);
  std::string kindName() const override;
  std::string valueText() const override;
  int edit(HWND parent, const RECT& rect) override;
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual KyCmColor color() const { return mColor; }
  virtual void setColor(const KyCmColor& color);
  /// The colour's name in its colour book, when it has one.
  void setColorName(const std::string& name, const std::string& book);
  const std::string& colorName() const { return mColorName; }
  const std::string& bookName() const { return mBookName; }
  /// Not owned; must outlive the drawing and editing of this cell.
  void setLayerCell(QorUiCellLayer* layer) { mLayerCell = layer; }

private:
  /// The colour shown: none as by block, by layer as the linked layer's.
  KyCmColor shownColor() const;
  KyCmColor mColor;
  std::string mColorName;
  std::string mBookName;
  QorUiCellLayer* mLayerCell = nullptr;
};

/// A named table record (layer or linetype) by name and id.
class QorUiCellRecord : public QorUiCellBase {
public:
  std::string valueText() const override { return mName; }
  /// Takes the name, and the id of the working drawing's record of that name when there is one.
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  virtual KyDbObjectId objectId() const { return mId; }
  /// Takes the id and its record's name (empty when there is none).
  virtual void setObjectId(KyDbObjectId id);

protected:
  QorUiCellRecord() = default;
  virtual const KyRxClass* recordClass() const = 0;
  std::string mName;
  KyDbObjectId mId;
};

class QorUiCellLayer : public QorUiCellRecord {
  DECLARE_DYNAMIC(QorUiCellLayer)
public:
  QorUiCellLayer() = default;
  QorUiCellLayer(const QorUiCellLayer& source);
  std::string kindName() const override;
  int edit(HWND parent, const RECT& rect) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;

protected:
  const KyRxClass* recordClass() const override;
};

class QorUiCellLinetype : public QorUiCellRecord {
  DECLARE_DYNAMIC(QorUiCellLinetype)
public:
  QorUiCellLinetype() = default;
  QorUiCellLinetype(const QorUiCellLinetype& source);
  std::string kindName() const override;
  int edit(HWND parent, const RECT& rect) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;

protected:
  const KyRxClass* recordClass() const override;
};

class QorUiCellLineWeight : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellLineWeight)
public:
  QorUiCellLineWeight() = default;
  QorUiCellLineWeight(const QorUiCellLineWeight& source);
  std::string kindName() const override;
  std::string valueText() const override;
  int edit(HWND parent, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual int value() const { return mWeight; }
  virtual void setValue(int weight) { mWeight = weight; }

private:
  std::int32_t mWeight = KyDb::kLnWtByBlock;
};

class QorUiCellPlotStyle : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellPlotStyle)
public:
  QorUiCellPlotStyle() = default;
  QorUiCellPlotStyle(const QorUiCellPlotStyle& source);
  std::string kindName() const override;
  std::string valueText() const override;
  int edit(HWND parent, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// The type; `id` is the stored id for a named style (type 3), else null.
  virtual int plotStyle(KyDbObjectId& id) const;
  /// eNullObjectId for a named style without an id; nothing changes then.
  virtual Kymo::ErrorStatus setPlotStyle(int type, KyDbObjectId id);

private:
  std::int32_t mType = KyDb::kPlotStyleNameByBlock;
  KyDbObjectId mId;
};

/// A hatch pattern: type, name and double hatch, kept in a hatch component of its own.
class QorUiCellHatchPat : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellHatchPat)
public:
  QorUiCellHatchPat();
  QorUiCellHatchPat(const QorUiCellHatchPat& source);
  ~QorUiCellHatchPat() override;
  std::string kindName() const override;
  std::string valueText() const override;
  int edit(HWND parent, const RECT& rect) override;
  void draw(HDC dc, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Sets the component's pattern type, name and double hatch from the cell's.
  void storeToComponent(QorDispCompHatch& component) const;
  void loadFromComponent(const QorDispCompHatch& component);
  const QorDispCompHatch& component() const { return *mHatch; }

private:
  std::unique_ptr<QorDispCompHatch> mHatch;
};
