// QorUiPsSlabStyle.h - the property sheets of a slab edge style (general,
// defaults, design rules, materials, other modules' pages) and of a slab
// style (general, components, materials, classifications, other modules'
// pages, display overrides), both for either kind, with a preview slab; and
// the square slabs the sheets and the style editors preview.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorDbSlabBase.h"
#include "QorUiPsFloatingViewerBased.h"

class QorSlabEdgeStyleBase;
class QorSlabStyleBase;

class QorUiPsSlabEdgeStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsSlabEdgeStyle)
public:
  /// Roof-slab edge styles keep the common caption, slab edge styles have their own.
  static constexpr int kCaption = 6868, kSlabCaption = 6873;
  static constexpr UINT kDefaultsHelp = 7311, kRoofDefaultsHelp = 7312;
  static constexpr UINT kDesignRulesHelp = 7323, kRoofDesignRulesHelp = 7324;

  /// `ids` holds exactly one edge style; the first id tells the kind.
  QorUiPsSlabEdgeStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsSlabEdgeStyle() override;

  std::string defaultSectionName() const override { return "SlabEdgeStylePropSheet"; }
  /// The style's square preview slab, its first edge of the style.
  KyDbEntity* createPreviewObject() override;
  bool isRoofKind() const { return mRoof; }

private:
  QorUiPsSlabEdgeStyle(CWnd* parent, const KyDbObjectIdArray& ids, bool roof);
  bool mRoof;
};

class QorUiPsSlabStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsSlabStyle)
public:
  static constexpr int kCaption = 6869, kSlabCaption = 6874;
  static constexpr UINT kComponentsHelp = 7325, kRoofComponentsHelp = 7326;

  QorUiPsSlabStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsSlabStyle() override;

  std::string defaultSectionName() const override { return "SlabStylePropSheet"; }
  /// A square slab of the style.
  KyDbEntity* createPreviewObject() override;
  bool isRoofKind() const { return mRoof; }

private:
  QorUiPsSlabStyle(CWnd* parent, const KyDbObjectIdArray& ids, bool roof);
  bool mRoof;
};

/// The edge style's sheet, modal over `parent`; true when it ended with OK.
/// For the dialogs that edit slab edges.
bool qorEditSlabEdgeStyle(KyDbObjectId edgeStyleId, CWnd* parent);
/// The slab or roof-slab style's sheet, modal over `parent`; true after OK.
bool qorEditSlabStyle(KyDbObjectId styleId, CWnd* parent);

/// A square slab 60 across in the working drawing with its defaults, of
/// the style's kind, thickness and slope (and of the style itself when it
/// can be opened); null when the slab can't be made.
std::unique_ptr<QorDbSlabBase> qorSlabStylePreview(const QorSlabStyleBase& style);
/// The same square slab of the edge style's kind, its first edge of the
/// edge style and taking its defaults.
std::unique_ptr<QorDbSlabBase> qorSlabEdgeStylePreview(const QorSlabEdgeStyleBase& style);
