// QorStreamColorToPropsMap.h - the display properties to draw each colour
// with: a table of owned entity display components keyed by colour.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "QorDispComp.h"

/// Owns its components: removing an entry, emptying the map or destroying it
/// deletes them, in ascending colour order. Never holds a null component.
class QorStreamColorToPropsMap {
public:
  QorStreamColorToPropsMap() = default;
  QorStreamColorToPropsMap(const QorStreamColorToPropsMap&) = delete;
  QorStreamColorToPropsMap& operator=(const QorStreamColorToPropsMap&) = delete;
  virtual ~QorStreamColorToPropsMap();

  /// Null when the colour has no entry; the map keeps ownership.
  QorDispCompEnt* getProps(std::int32_t colour) const;
  /// Takes the component when the colour has no entry yet; false (the
  /// component left with the caller) for a null one or a colour already held.
  bool addProps(std::int32_t colour, std::unique_ptr<QorDispCompEnt>& component);
  /// False when the colour has no entry.
  bool removeProps(std::int32_t colour);
  void removeAllProps();
  std::uint32_t count() const { return static_cast<std::uint32_t>(mProps.size()); }

private:
  std::map<std::int32_t, std::unique_ptr<QorDispCompEnt>> mProps;
};
