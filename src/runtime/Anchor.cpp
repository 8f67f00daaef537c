namespace vm { void RuntimeLayerAnchor() {} }
