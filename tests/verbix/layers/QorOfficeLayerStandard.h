// QorOfficeLayerStandard.h - the layer standard "Office" that layer-key tests
// of several modules name their layers by.
#pragma once
#include "KyQorUkLayerStandard.h"

/// A(1 character) -WALL(up to 4) in the field "Major", then an optional
/// status -N, -E or -D (codes of the tree only) in the field "Status".
inline void qorBuildOfficeLayerStandard(KyQorUkLayerStandard& standard)
{
  standard.setName("Office");
  KyQorUkLayerComponentField* discipline = standard.componentFieldAt(0);
  discipline->setName("Discipline");
  discipline->setMaxWidth(1);
  discipline->setDefaultValue("A");
  KyQorUkLayerComponentField* element = standard.insertComponentField(1);
  element->setName("Element");
  element->setDelimiter('-');
  element->setMaxWidth(4);
  element->setFixed(false);
  element->setDefaultValue("WALL");
  KyQorUkLayerComponentField* phase = standard.insertComponentField(2);
  phase->setName("Phase");
  phase->setDelimiter('-');
  phase->setMaxWidth(1);
  phase->setFixed(false);
  phase->setOptional(true);
  phase->setMustMatch(true);
  phase->setDefaultValue("N");
  KyQorUkLayerDescriptiveField* major = standard.descriptiveFieldAt(0);
  major->setName("Major");
  major->insertComponent(0, 0, nullptr);
  major->insertComponent(1, 1, nullptr);
  KyQorUkLayerDescriptiveField* status = standard.insertDescriptiveField(1);
  status->setName("Status");
  status->insertComponent(0, 2, nullptr);
  status->root().addChild("-N", "New");
  status->root().addChild("-E", "Existing");
  status->root().addChild("-D", "Demolished");
}
