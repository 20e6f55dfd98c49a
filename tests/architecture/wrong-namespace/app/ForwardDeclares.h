#pragma once

// Fixture: another folder's class forward-declared in its own namespace.
namespace velmora {
namespace agent {
class SettingsStore;
}
} // namespace velmora

namespace velmora::app {
class ForwardDeclares { };
} // namespace velmora::app
