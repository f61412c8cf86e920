// Replaced by the i18n layer.
