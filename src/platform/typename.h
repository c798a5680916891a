#pragma once

#include <QString>

#include <typeinfo>

// The name of a type as the source spells it ("std::runtime_error"), for diagnosis.
QString typeName(const std::type_info& type);
