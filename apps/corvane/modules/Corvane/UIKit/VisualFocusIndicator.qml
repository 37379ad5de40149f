import Zentra.Accessibility as ZentraAccessibility

// The keyboard focus ring of the library, styled by the Style singleton.
ZentraAccessibility.VisualFocusIndicator {
}
