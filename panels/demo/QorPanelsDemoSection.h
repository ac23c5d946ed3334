// QorPanelsDemoSection.h - PANELDEMO GenerateSection: a section or elevation
// generated from a picked section line through the generate-section worksheet.
#pragma once

/// Asks for the section line, a result to replace and the layer key, then
/// generates the section with the worksheet shown.
void qorDemoGenerateSectionFromLine();
