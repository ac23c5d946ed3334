// QorToolSlabBase.h - what the palette tools of slabs and roof slabs share:
// the ten settings of both (mode, justification, base height, slope
// direction, overhang, the two offsets, rise, run and slope angle) on the
// tool's settings object and in its XML, taken over from a dropped slab,
// the overhang given to the edges of a slab the tool is applied to, and
// the settings the slab conversions read from the tool that started them.
#pragma once
#include <optional>
#include <set>

#include "KyComObject.h"
#include "QorToolGeo.h"

class QorDbSlabBase;
class QorSlabSettings;

class QorToolSlabBase : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolSlabBase)
  QorToolSlabBase() = default;
  explicit QorToolSlabBase(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolSlabBase() override;

  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  /// The geometric tool's part, then the ten settings under the
  /// "QorDbSlabBase" element: lengths in the stored unit, "Sloped" in
  /// degrees as it is. A missing or unreadable value leaves its setting to
  /// the object.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The settings the tool carries; one it leaves to the object is not written.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// A dropped slab or roof slab gives its rise, run, slope and offsets.
  HRESULT takeDroppedProperties() override;
  /// A slab of a drawing takes the carried overhang on every edge (a roof
  /// slab on its first edge only).
  bool applyToObject(std::int32_t context, IUnknown* target) override;
  /// A tool in direct mode, or one that leaves the mode to the object,
  /// gives no slope: its angle, rise and run stay the object's.
  bool excludedProperties(std::set<DISPID>& ids, std::set<IUnknown*>& objects) override;

  /// The value of one of the settings while the tool carries it; none when
  /// it leaves it to the object (or has no settings object).
  std::optional<double> carriedSetting(DISPID id);
  /// A slab of a conversion takes what the tool carries: style, thickness
  /// and edge styles, overhang and offsets, and the slope only while the
  /// tool's mode is projected. A value the slab refuses is left out.
  void applyToSlab(QorDbSlabBase& slab);

protected:
  QorSlabSettings* settings() const;
  /// The settings object the derived tool made.
  void setHeld(CComPtr<IUnknown> held) { mHeld = std::move(held); }
  const CComPtr<IUnknown>& held() const { return mHeld; }
  /// The properties of the derived tool's own that `applyToSlab` carries over.
  virtual void slabPropertyIds(std::vector<DISPID>& ids) const { static_cast<void>(ids); }

private:
  CComPtr<IUnknown> mHeld;
};
