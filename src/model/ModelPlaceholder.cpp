namespace kestrel { void modelLibraryAnchor() {} }
