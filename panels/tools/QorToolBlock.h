// QorToolBlock.h - the tool of block references: the three scale factors,
// the rotation and whether scale and rotation are given on screen, kept in
// the tool's XML; drawing files dragged onto it are refused.
#pragma once
#include "QorToolGeo.h"

/// The automation interface of a block reference (its scales by id).
struct IQorBlockRefAutomation : IDispatch {
  using KyBase = IDispatch;
  static constexpr IID iid = {
      0xE7B8C307, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}};
};

/// The XML is the data element of `QorDbBlockRef`: "Scale" with "X", "Y"
/// and "Z" and "Rotation", reals as they are, each element's attribute
/// "SpecOnScrn" the on-screen switch (non-zero is on); an item only while
/// the tool carries its property.
class QorToolBlock : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolBlock)
  QorToolBlock() = default;
  explicit QorToolBlock(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolBlock() override;

  static constexpr DISPID kScaleIds[] = {0x11100, 0x11101, 0x11102};
  // Dynamic properties of the block-reference class.
  static constexpr DISPID kScaleOnScreen = 0x11103;
  static constexpr DISPID kRotationOnScreen = 0x11104;
  static constexpr DISPID kRotation = 0x11105;

  /// The class's on-screen switches and rotation, once.
  void acquirePropertyObjects() override;
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;
  /// A drawing file dragged over the tool gives no drop effect.
  HRESULT onDragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect) override;

  IUnknown* scaleOnScreenProperty() const { return mScaleOnScreen; }
  IUnknown* rotationOnScreenProperty() const { return mRotationOnScreen; }
  IUnknown* rotationProperty() const { return mRotation; }

private:
  CComPtr<IUnknown> mScaleOnScreen;
  CComPtr<IUnknown> mRotationOnScreen;
  CComPtr<IUnknown> mRotation;
};
