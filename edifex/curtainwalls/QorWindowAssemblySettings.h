// QorWindowAssemblySettings.h - the settings of a window assembly being
// placed: its own values, and the placing values that the create prompt
// reads and writes under the opening ids (insert mode, insert offset, sill
// mode, sill height and measure-to side): the first four are the assembly's
// own placing properties under another name, the measure-to side is kept
// beside them.
#pragma once
#include <map>

#include "KyComObject.h"
#include "QorCurtainWallAutomation.h"

class QorWindowAssemblySettings : public QorGridElementSettings {
public:
  QorWindowAssemblySettings() : QorGridElementSettings(qorWindowAssemblyAutomationClass()) {}

  using QorGridElementSettings::getProperty;
  using QorGridElementSettings::putProperty;
  /// The measure-to side as it was put (DISP_E_MEMBERNOTFOUND before); the
  /// others as the settings keep them.
  HRESULT getProperty(DISPID id, VARIANT* value) const;
  /// The measure-to side is kept as given; the others go to the settings.
  HRESULT putProperty(DISPID id, const VARIANT& value);
  double realProperty(DISPID id) const;

  /// The assembly's property an opening id of the prompt stands for; the id
  /// itself for any other.
  static DISPID assemblyId(DISPID id);

private:
  std::map<DISPID, CComVariant> mPlacing;
};
