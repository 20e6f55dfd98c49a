#pragma once

// Fixture: a dictionary class declared in the base namespace.
namespace velmora {
class StaysInBase { };
} // namespace velmora
