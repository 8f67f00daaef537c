namespace vm { void EditorLayerAnchor() {} }
