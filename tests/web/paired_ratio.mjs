// The arithmetic of the browser's measuring run, apart from the browser so that a unit test can
// check it: a scene's figure is the median of its pairs' ratios (game / ceiling of each pair of
// samples, timed back to back), with the quartiles of those ratios as its spread.

// The value below which the given fraction (0 to 1) of values lies, interpolated between the two
// nearest ranks.
export function quantile(values, fraction) {
  if (values.length === 0) throw new Error('no values');
  const sorted = [...values].sort((a, b) => a - b);
  const rank = fraction * (sorted.length - 1);
  const below = Math.floor(rank);
  const above = Math.min(below + 1, sorted.length - 1);
  return sorted[below] + (rank - below) * (sorted[above] - sorted[below]);
}

// The figures of a scene from its pairs, each [game ms, ceiling ms]: the median of each side, the
// median of the pairs' ratios and its quartiles, and whether those quartiles lie further apart
// than the ratio lies from 1 (a spread wider than the gap).
export function pairedRatio(pairs) {
  if (pairs.length === 0) throw new Error('no pairs');
  for (const [game, ceiling] of pairs) {
    if (!(game >= 0 && ceiling > 0)) throw new Error(`a pair of ${game} and ${ceiling} ms has no ratio`);
  }
  const ratios = pairs.map(([game, ceiling]) => game / ceiling);
  const ratio = quantile(ratios, 0.5);
  const low = quantile(ratios, 0.25);
  const high = quantile(ratios, 0.75);
  return {
    game: quantile(pairs.map(([game]) => game), 0.5),
    ceiling: quantile(pairs.map(([, ceiling]) => ceiling), 0.5),
    ratio, low, high,
    unsettled: high - low > Math.abs(ratio - 1),
  };
}

// One line of the run's output for a scene's figures.
export function describe(figures, pairs, frames) {
  const fps = (ms) => (1000 / ms).toFixed(1);
  return `game ${figures.game.toFixed(2)} ms (${fps(figures.game)} fps), ceiling ${figures.ceiling.toFixed(2)} ms ` +
    `(${fps(figures.ceiling)} fps); game / ceiling ${figures.ratio.toFixed(2)} (median of the pairs' ratios; ` +
    `quartiles ${figures.low.toFixed(2)}-${figures.high.toFixed(2)}, ${pairs} pairs of ${frames} ` +
    `frame${frames > 1 ? 's' : ''})` +
    (figures.unsettled ? '; its spread is wider than its gap from 1 (the quartiles lie further apart than ' +
      'the ratio lies from 1)' : '');
}
