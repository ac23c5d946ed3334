// QorDispCompPairs.h - display components kept as an outline and a hatch for
// each component of an element's style, by the component's index: what the
// plans of walls and the drawings of grid assemblies keep per component.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorDispComp.h"
#include "QorImpArray.h"

class KyDbObject;

/// An empty list of pairs, named as drawings keep it, owned by `owner`.
std::unique_ptr<QorImpArray> qorMakeDispCompPairs(KyDbObject* owner);
/// Whether a read array holds only pairs of an outline then a hatch.
bool qorFitsDispCompPairs(const QorImpArray& array);
int qorDispCompPairCount(const QorImpArray& array);
/// Grows the owner's list to `count` pairs (0 to 0xFFFF), new outlines shown
/// and new hatches off; eInvalidInput for another count, the owner's status
/// when it is not open for write.
Kymo::ErrorStatus qorSetDispCompPairCount(KyDbObject& owner, QorImpArray& array, int count);
/// Null for a component without a pair of its own.
QorDispCompEnt* qorDispCompPairEntity(const QorImpArray& array, int component);
QorDispCompHatch* qorDispCompPairHatch(const QorImpArray& array, int component);
/// "Component n" and "Component n hatch" for each pair, as the sheet lists them.
void qorListDispCompPairs(const QorImpArray& array, std::vector<std::string>& names,
                          std::vector<QorDispComp*>& components);

// A list that keeps `size` members for each style component, in the order of
// the style's components, follows the style when its components move.
/// New members for a style component now at `component` (at most the count
/// of components the list keeps); those after it move up by one.
Kymo::ErrorStatus qorInsertDispCompGroup(QorImpArray& array, int size, int component,
                                         std::vector<std::unique_ptr<QorImpObj>> members);
/// Drops the members of the style component at `component`.
Kymo::ErrorStatus qorRemoveDispCompGroup(QorImpArray& array, int size, int component);
/// Exchanges the members of two style components.
Kymo::ErrorStatus qorSwapDispCompGroups(QorImpArray& array, int size, int first, int second);
