#pragma once

#include "simulator/PanelSimulation.h"

#include <QStringList>
#include <QVector>

class CLedProject;
struct CLedRegister;

// A register as the user chose it ("VW100", "4X100", "2:T5"), where the
// image carries only a bit (M) or a word (D) at the same address.
namespace ChosenRegister {

// The page or special register a use comes from; null for a high word.
const CLedRegister* sourceOf(const CLedProject& project, const PanelSimulation::Use& use);

// The register type chosen for each of `uses`, in their order: the type of
// the register it comes from, a high word its low word's. Where none was
// chosen (a new page) or `project` is null (an image alone), the type the
// image reads: "M" for a bit, "D" for a word.
QStringList types(const QVector<PanelSimulation::Use>& uses, const CLedProject* project);

// The type the image carries for a bit ("M") or a word ("D").
QString imageType(bool bit);

// A plain name ("VW100") on its station: "2:VW100" for a station other than
// 0, and always when `withStation`.
QString onStation(const QString& plain, quint32 station, bool withStation = false);

// "VW100", or with a station other than 0 "2:VW100" (always when
// `withStation`).
QString name(const QString& type, const RegisterRef& ref, bool withStation = false);

// A project's register by its chosen type; without one, as the image reads it.
QString name(const CLedRegister& reg, bool withStation = false);

} // namespace ChosenRegister
