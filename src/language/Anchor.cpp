// Placeholder so the layer library has a source until its modules land.
namespace vm { void LanguageLayerAnchor() {} }
