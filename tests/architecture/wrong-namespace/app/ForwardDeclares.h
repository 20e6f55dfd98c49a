#pragma once

// Fixture: other folders' classes forward-declared, in their namespace and in
// a look-alike nested in this folder's.
namespace velmora {
namespace agent {
class SettingsStore;
}
} // namespace velmora

namespace velmora::app {
class ForwardDeclares { };
} // namespace velmora::app

namespace velmora::app {
namespace dictionary {
class HeadwordIndex;
}
} // namespace velmora::app
