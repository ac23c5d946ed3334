// QorAttributes.h - attributes filled from the attribute definitions of their block.
#pragma once
#include "KyErrorStatus.h"

class KyDbAttribute;
class KyDbAttributeDefinition;

/// Everything of the definition: common properties, visibility, field length,
/// tag, modes, points (as the definition has them, in world coordinates),
/// thickness, angles, height, style, mirroring, text, width factor, normal.
/// The first status a setter refuses with; later values are not set then.
Kymo::ErrorStatus qorSetAttributeFromDefinition(const KyDbAttributeDefinition& definition,
                                                KyDbAttribute& attribute);
/// The same but tag and text; style, oblique angle, mirroring and width factor
/// only with `allProperties`.
Kymo::ErrorStatus qorUpdateAttributeFromDefinition(const KyDbAttributeDefinition& definition,
                                                   KyDbAttribute& attribute, bool allProperties);
