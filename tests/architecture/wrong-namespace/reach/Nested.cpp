// Fixture: what is allowed, a nested and an anonymous namespace; "namespace
// velmora {" in a comment or a string counts for nothing.
namespace velmora::reach::detail {
namespace {
const char *const Quoted = "namespace velmora {";
}
} // namespace velmora::reach::detail
