namespace kestrel { void builderLibraryAnchor() {} }
