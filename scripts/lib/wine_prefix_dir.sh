# Sourced by the Wine scripts. norvak_wine_prefix_dir BUILD_DIR prints the
# prefix a program runs in. NORVAK_WINE_FONTS chooses how the Chinese font
# names reach the packaged face:
#   (empty)           wineprefix: FontSubstitutes and Wine's own Replacements
#   substitutes-only  wineprefix-substitutes: FontSubstitutes alone, as on a
#                     Windows system where the names are only aliases
norvak_wine_prefix_dir() {
  case ${NORVAK_WINE_FONTS:-} in
    '') echo "$1/wineprefix" ;;
    substitutes-only) echo "$1/wineprefix-substitutes" ;;
    *) echo "unknown NORVAK_WINE_FONTS='$NORVAK_WINE_FONTS' (empty or substitutes-only)" >&2; return 2 ;;
  esac
}
