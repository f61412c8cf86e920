// Replaced by the cipher component.
