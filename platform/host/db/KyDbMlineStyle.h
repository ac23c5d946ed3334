// KyDbMlineStyle.h - multiline styles: the elements (offset, colour, linetype)
// a multiline draws, its caps and fill, kept by name in the drawing's
// multiline-style dictionary, which every drawing has with "Standard".
#pragma once
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "KyDbObject.h"

class KyDbMlineStyle : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbMlineStyle)
  /// A style has 1..kMaxElements elements.
  static constexpr std::size_t kMaxElements = 16;
  /// The colour index "by layer".
  static constexpr std::uint16_t kByLayer = 256;

  struct Element {
    double offset = 0.0;
    std::uint16_t colorIndex = kByLayer;
    std::string linetype = "BYLAYER";
    bool operator==(const Element&) const = default;
  };

  const std::string& name() const { return mName; }
  /// eInvalidInput for an empty name.
  Kymo::ErrorStatus setName(const std::string& name);
  const std::string& description() const { return mDescription; }
  Kymo::ErrorStatus setDescription(const std::string& text) { return setField(mDescription, text); }
  /// The cap, fill and mitre switches as the file format numbers them.
  std::int16_t flags() const { return mFlags; }
  Kymo::ErrorStatus setFlags(std::int16_t flags) { return setField(mFlags, flags); }
  std::uint16_t fillColorIndex() const { return mFillColor; }
  /// The angles of the start and end caps, in radians.
  double startAngle() const { return mStartAngle; }
  double endAngle() const { return mEndAngle; }
  /// Cap angles strictly between 0 and a half turn (eInvalidInput otherwise).
  Kymo::ErrorStatus setAngles(double start, double end);
  const std::vector<Element>& elements() const { return mElements; }
  /// 1..kMaxElements elements with finite offsets, colour indices 0..257 and
  /// linetype names (eInvalidInput otherwise).
  Kymo::ErrorStatus setElements(const std::vector<Element>& elements);
  std::vector<double> offsets() const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  bool isValid() const;
  std::string mName = "Standard";
  std::string mDescription;
  std::int16_t mFlags = 0;
  std::uint16_t mFillColor = kByLayer;
  double mStartAngle = std::numbers::pi / 2, mEndAngle = std::numbers::pi / 2;
  std::vector<Element> mElements{{0.5}, {-0.5}};
};

/// The drawing's multiline-style dictionary ("KYMO_MLINESTYLE" of the named
/// objects), added with "Standard" when missing and `create`: eKeyNotFound when
/// absent, eNoDatabase without a drawing or named-objects dictionary.
Kymo::ErrorStatus kydbMlineStyleDictionaryId(KyDbDatabase* db, KyDbObjectId& id,
                                             bool create = false);
/// The drawing's style of that name (any case), else its "Standard"; null when
/// it has neither.
KyDbObjectId kydbMlineStyleNamed(KyDbDatabase* db, const std::string& name);
