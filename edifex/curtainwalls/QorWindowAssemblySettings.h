// QorWindowAssemblySettings.h - the settings of a window assembly being
// placed: its own values, and the placing values that the create prompt
// reads and writes under the opening ids (insert mode, insert offset, sill
// mode, sill height and measure-to side), kept beside them.
#pragma once
#include <map>
#include <string_view>

#include "KyComObject.h"
#include "QorCurtainWallAutomation.h"

class QorWindowAssemblySettings : public QorGridElementSettings {
public:
  QorWindowAssemblySettings() : QorGridElementSettings(qorWindowAssemblyAutomationClass()) {}

  using QorGridElementSettings::getProperty;
  using QorGridElementSettings::putProperty;
  /// A placing value as it was put (DISP_E_MEMBERNOTFOUND before); the
  /// element's own values as the settings keep them.
  HRESULT getProperty(DISPID id, VARIANT* value) const;
  /// A placing value is kept as given; the others go to the settings.
  HRESULT putProperty(DISPID id, const VARIANT& value);
  double realProperty(DISPID id) const;

  /// Whether the id is one of the placing values kept here.
  static bool isPlacingValue(DISPID id);

private:
  std::map<DISPID, CComVariant> mPlacing;
};
