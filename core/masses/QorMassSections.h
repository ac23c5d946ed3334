// QorMassSections.h - the solids and plane sections of any entity, as the
// mass groups and slices gather them from the objects they refer to.
#pragma once
#include <memory>

#include "FormixBody.h"
#include "KyDbObjectId.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"

class KyDbDatabase;
class KyDbEntity;

/// The entity's solid in world coordinates: our own entities hand it out,
/// others are drawn by the model set. Empty when it draws no solid.
void qorEntityBody(const KyDbEntity& entity, Formix::Body& world);
/// The entity's section by the plane in the plane's own coordinates; null
/// when the plane misses it.
std::unique_ptr<QorGeProfile> qorEntitySection(const KyDbEntity& entity, const KyGePlane& plane);
