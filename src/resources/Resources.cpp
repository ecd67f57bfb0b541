// The resources of this library are registered by the object files that
// qt_add_resources adds to every program linking it; this file only gives the
// library a translation unit of its own.
namespace kestrel::resources {
void resourcesLibraryAnchor() {}
} // namespace kestrel::resources
