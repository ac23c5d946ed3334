// QorSlabCreateSettings.h - the settings objects of the slab and roof-slab
// create prompts: the library's slab settings, taken from and given to the
// prompt's element as the create-prompt frame asks.
#pragma once
#include "KyDbDatabase.h"
#include "QorDbSlabBase.h"
#include "QorSlabAutomation.h"

template <bool Roof> class QorSlabCreateSettingsOf : public QorSlabSettings {
public:
  QorSlabCreateSettingsOf() : QorSlabSettings(Roof) {}
  using QorSlabSettings::applyTo;
  using QorSlabSettings::takeFrom;
  void takeFrom(const QorDbSlabBase& slab, KyDbDatabase*) { takeFrom(slab); }
  Kymo::ErrorStatus applyTo(QorDbSlabBase& slab, KyDbDatabase*) const { return applyTo(slab); }
};

/// The automation classes of the two elements, by the names the prompt uses.
using IQorSlab = QorSlabCreateSettingsOf<false>;
using IQorRoofSlab = QorSlabCreateSettingsOf<true>;
