namespace vm { void AppLayerAnchor() {} }
