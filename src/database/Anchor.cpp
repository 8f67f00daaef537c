namespace vm { void DatabaseLayerAnchor() {} }
