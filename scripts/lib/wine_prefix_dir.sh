# Sourced by the Wine scripts. norvak_wine_prefix_dir BUILD_DIR prints the
# prefix a program runs in. NORVAK_WINE_FONTS chooses how the Chinese font
# names reach the packaged face:
#   (empty)           wineprefix: FontSubstitutes and Wine's own Replacements
#   substitutes-only  wineprefix-substitutes: FontSubstitutes alone, as on a
#                     Windows system where the names are only aliases
# NORVAK_WINE_DPI (empty or 96, or another logical DPI such as 144 or 192)
# chooses a prefix whose display has that DPI: wineprefix-dpi144 and so on.
norvak_wine_prefix_dir() {
  local dpi=${NORVAK_WINE_DPI:-96} suffix=
  case $dpi in
    96) ;;
    *[!0-9]*) echo "unknown NORVAK_WINE_DPI='$dpi' (a number of dots per inch)" >&2; return 2 ;;
    *) suffix=-dpi$dpi ;;
  esac
  case ${NORVAK_WINE_FONTS:-} in
    '') echo "$1/wineprefix$suffix" ;;
    substitutes-only) echo "$1/wineprefix-substitutes$suffix" ;;
    *) echo "unknown NORVAK_WINE_FONTS='$NORVAK_WINE_FONTS' (empty or substitutes-only)" >&2; return 2 ;;
  esac
}
